#pragma once

#include "link/Clock.h"
#include "panel/KeyboardConnection.h"
#include "panel/PanelWidgets.h"
#include "panel/SelectedControlEditor.h"
#include "panel/TouchReadout.h"

// Touch a control to find it: while the editor's window is active, the
// control the user moves on the keyboard is selected on the picture and shown
// in the boxes, as a click would, and its widget lights briefly. Beside its
// name, the read-out says what the keyboard just sent, until it has been
// quiet for a few seconds. Looking writes nothing. The manager hands over only
// the latest of a run of moves, so a knob turned fast costs one update per
// turn of the message loop.
class TouchFinder : private juce::Timer
{
public:
    TouchFinder (KeyboardConnection& connection, PanelWidgets& widgets, SelectedControlEditor& controlEditor, Clock& clock);
    ~TouchFinder() override;

    // The window became active, or stopped being so.
    void setListening (bool listen);
    bool isListening() const { return connection.isListeningForTouches(); }

    // A control the keyboard reported moving, with the message it sent, on
    // the message thread.
    void touched (int id, const std::optional<juce::MidiMessage>& message);

    const TouchReadout& getReadout() const noexcept { return readout; }

    // Clears the read-out once the keyboard has been quiet for
    // TouchReadout::quietMs on the clock, or once it no longer speaks of the
    // control on show or the editor stopped listening. A timer calls it
    // while the read-out shows.
    void refreshReadout();

    static constexpr int readoutCheckMs = 250;

private:
    void timerCallback() override { refreshReadout(); }
    void showReadout();

    KeyboardConnection& connection;
    PanelWidgets& widgets;
    SelectedControlEditor& controlEditor;
    Clock& clock;
    TouchReadout readout;
};
