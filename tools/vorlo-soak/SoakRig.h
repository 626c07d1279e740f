#pragma once

#include "panel/KeyboardConnection.h"
#include "sim/SimulatedKeyboard.h"

// The editor's link to the keyboard as its settings panel wires it (the
// manager and the connection that searches, reads and follows the keyboard)
// against the simulated keyboard on virtual ports beside another device,
// with the detection tick and the port polls driven by hand on a hand-driven
// clock; any dialog the editor would show fails the cycle.
// One cycle is what a musician does over and over: plug the keyboard in,
// let the editor find it and read it, send a changed set into a memory, and
// pull the cable. Message thread only.
class SoakRig : private OrvaneManagerListener, private KeyboardConnection::View
{
public:
    explicit SoakRig (double replyLatencyMs);
    ~SoakRig() override;

    // One cycle, the first starting the editor's search as the panel does.
    // Fails with what went wrong, leaving the rig as it was at that point.
    juce::Result runCycle (int cycle);

    // Inputs of the virtual ports that are open: none between cycles.
    int getNumOpenInputs() const { return ports.getNumOpenInputs(); }

private:
    juce::Result plugInAndDetect (int cycle);
    juce::Result checkReadBack() const;
    juce::Result sendAndCheckMemory (int cycle);
    juce::Result unplug();

    void keyboardEvent (int event, int a, int b, int third) override;
    void connectionChanged() override {}
    void showEditorsCopy() override {}

    // Detection ticks, 2 s apart on the clock, each after the replies in flight arrived.
    bool tickUntil (const std::function<bool()>& condition, int maxTicks);
    bool settle() const;
    // Runs what was posted to the message thread, as the inputs' closing
    // after a read-back.
    static void flushMessageLoop();

    VirtualMidiPorts ports;
    ManualClock clock;
    SimulatedKeyboard keyboard { ports };
    OrvaneManager49 manager { ports, clock };
    EditHistory history { manager.getCache() };
    class Dialogs;
    std::unique_ptr<Dialogs> dialogs;
    std::unique_ptr<KeyboardConnection> connection;

    JUCE_DECLARE_NON_COPYABLE (SoakRig)
};
