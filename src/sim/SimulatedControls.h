#pragma once

#include "sim/SimulatedKeyboard.h"

#include <array>
#include <functional>

// The simulated keyboard's controls as a player moves them: its sixteen
// knobs, its eight pads with the pad shift that makes them pads 9 to 16, the
// pitch and modulation strips and the sustain pedal. Each move makes the
// keyboard send what that control sends as it is set up now. The demo's
// window shows them, and its keys turn the knobs and strike the pads while
// the editor's window is the active one:
//   Ctrl+1 to Ctrl+8          knob 1 to 8 a step up
//   Ctrl+Alt+1 to Ctrl+Alt+8  knob 1 to 8 a step down
//   Ctrl+F1 to Ctrl+F8        strike pad 1 to 8 (9 to 16 under the pad shift)
// The digits are taken without Shift, which would make them other characters
// on each keyboard layout.
// On the message thread.
class SimulatedControls
{
public:
    static constexpr int numKnobs = 16;
    static constexpr int numPadsOnFace = 8;
    static constexpr int numPads = 16;
    static constexpr int knobStep = 8;
    static constexpr int padVelocity = 100;
    static constexpr int pitchCentre = 8192;
    static constexpr int pitchStripId = 0x41, modulationStripId = 0x40, pedalId = 0x50;

    explicit SimulatedControls (SimulatedKeyboard& keyboard);

    // Control identifiers: knob 1 to 16, pad 1 to 16; 0 for any other number.
    static int knobId (int knob);
    static int padId (int pad);

    // Knob 1 to 16 set to 0 to 127; a knob turned past an end stays there.
    void setKnob (int knob, int value);
    void turnKnob (int knob, int steps);
    int getKnob (int knob) const;

    // Strikes the pad under that place of the face, 1 to 8: with the pad
    // shift on, pad 9 to 16.
    void strikePad (int padOnFace, int velocity = padVelocity);
    void setPadShift (bool shifted) { padShift = shifted; }
    bool isPadShifted() const noexcept { return padShift; }

    // The pitch strip, 0 to 16383 with the centre at 8192: pitch bend on the
    // global channel, as the keyboard keeps the strip for itself.
    void setPitch (int value);
    int getPitch() const noexcept { return pitch; }
    // The modulation strip, 0 to 127.
    void setModulation (int value);
    int getModulation() const noexcept { return modulation; }
    // The sustain pedal, pressed (127) or let go (0).
    void setPedal (bool down);
    bool isPedalDown() const noexcept { return pedalDown; }

    // One of the keys above: moves its control and returns true.
    bool keyPressed (const juce::KeyPress& key);

    // Told after a key moved a knob, so that what shows the knobs follows.
    std::function<void()> onKeyMove;

private:
    // 1 to 8 for the digit keys 1 to 8, as they arrive with Ctrl held; 0 otherwise.
    static int digitOf (const juce::KeyPress& key);

    SimulatedKeyboard& keyboard;
    std::array<int, numKnobs> knobs;
    bool padShift = false;
    int pitch = pitchCentre;
    int modulation = 0;
    bool pedalDown = false;
};
