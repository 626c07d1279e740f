#pragma once

#include "JuceIncludes.h"

// What the keyboard just sent from the control a touch found, in plain words
// ("CC 74 on channel 1: 64"), as a musician checks it when mapping the
// keyboard in another program. It follows the moves and is cleared after
// quietMs without one. It only shows: nothing is written anywhere.
class TouchReadout
{
public:
    static constexpr double quietMs = 3000.0;

    // The message in plain words; empty for one a control does not send.
    static juce::String describe (const juce::MidiMessage& message);

    // The control sent message at nowMs (milliseconds of the editor's clock).
    void show (int id, const juce::MidiMessage& message, double nowMs);
    void clear();
    // Clears the words once quietMs have passed since the last move; true
    // when that cleared them.
    bool clearIfQuiet (double nowMs);

    const juce::String& getText() const noexcept { return text; }
    bool isShowing() const noexcept { return text.isNotEmpty(); }
    // The control whose message is shown; -1 when none is.
    int getControl() const noexcept { return control; }

private:
    juce::String text;
    int control = -1;
    double lastMoveMs = 0.0;
};
