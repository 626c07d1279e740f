/*
 * Checks that the window's controls drive the simulated keyboard and follow it back. The fixture
 * builds virtual ports, the keyboard on them, its controls and the window, in member order. It
 * then opens the keyboard's default port as an input, so every message the keyboard emits is
 * described and collected under a mutex. heardAfter brackets one action with waits for the ports
 * to go idle, so it returns only that action's messages. The test moves knobs, pads, pad shift,
 * both strips and the pedal, and compares what the keyboard sent with the expected MIDI
 * descriptions.
 */
#include "app/SimulatedKeyboardWindow.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

// The demo's window is a face over SimulatedControls: each of its controls
// moves its own on the simulated keyboard, and shows what the keys moved.
class SimulatedKeyboardFace : public ::testing::Test, private MidiInputPortCallback
{
protected:
    void SetUp() override
    {
        // The port is found by its name among the input names. The fixture itself receives the
        // messages, through its private callback.
        input = ports.openInput (ports.getInputNames().indexOf (SimulatedKeyboard::defaultPortName), *this);
        input->start();
    }

    // What the keyboard said to the editor for one move, described.
    juce::StringArray heardAfter (const std::function<void()>& move)
    {
        // Waiting before clearing keeps messages still in flight from an earlier step out of this
        // step's list.
        EXPECT_TRUE (ports.waitUntilIdle());
        {
            const std::lock_guard<std::mutex> lock (mutex);
            heard.clear();
        }
        move();
        EXPECT_TRUE (ports.waitUntilIdle());
        const std::lock_guard<std::mutex> lock (mutex);
        // std::exchange returns the collected list and leaves heard empty, under the same lock the
        // callback takes.
        return std::exchange (heard, {});
    }

    // Members are built in this order and destroyed in reverse, so the window goes before the
    // controls, keyboard and ports it was built from.
    VirtualMidiPorts ports;
    SimulatedKeyboard keyboard { ports };
    SimulatedControls controls { keyboard };
    SimulatedKeyboardWindow window { controls };

private:
    void handleIncomingMidiMessage (MidiInputPort*, const juce::MidiMessage& message) override
    {
        // This lock pairs with the ones in heardAfter, because the test clears and reads heard
        // while messages can still arrive.
        const std::lock_guard<std::mutex> lock (mutex);
        heard.add (message.getDescription());
    }

    std::mutex mutex;
    juce::StringArray heard;
    std::unique_ptr<MidiInputPort> input;
};

TEST_F (SimulatedKeyboardFace, ItsKnobsPadsStripsAndPedalMoveTheKeyboardsControls)
{
    EXPECT_EQ (window.getName(), "Simulated keyboard");

    const auto noteOn = [] (int channel, int note, int velocity)
    { return juce::MidiMessage::noteOn (channel, note, (juce::uint8) velocity).getDescription(); };
    const auto cc = [] (int channel, int number, int value)
    { return juce::MidiMessage::controllerEvent (channel, number, value).getDescription(); };

    // The expectations fix the mapping from window index to controller: knob 2 sends controller 74
    // and knob 16 sends controller 72, both on channel 3.
    EXPECT_EQ (heardAfter ([&] { window.getKnob (2).setValue (100, juce::sendNotificationSync); }), juce::StringArray (cc (3, 74, 100)));
    EXPECT_EQ (heardAfter ([&] { window.getKnob (16).setValue (5, juce::sendNotificationSync); }), juce::StringArray (cc (3, 72, 5)));
    EXPECT_EQ (heardAfter (
                   [&]
                   {
                       // triggerClick delivers the click through the message loop, so the loop is
                       // flushed before the ports are checked.
                       window.getPad (1).triggerClick();
                       flushMessageLoop();
                   }),
               juce::StringArray (noteOn (10, 36, 100)));

    // With pad shift on, pad 1 is relabelled Pad 9, and its click turns from a note on channel 10
    // into controller 22 on channel 1.
    window.getPadShift().setToggleState (true, juce::sendNotificationSync);
    EXPECT_EQ (window.getPad (1).getButtonText(), "Pad 9");
    EXPECT_EQ (heardAfter (
                   [&]
                   {
                       window.getPad (1).triggerClick();
                       flushMessageLoop();
                   }),
               juce::StringArray (cc (1, 22, 100)));

    EXPECT_EQ (heardAfter ([&] { window.getModulationStrip().setValue (20, juce::sendNotificationSync); }),
               juce::StringArray (cc (3, 1, 20)));
    EXPECT_EQ (heardAfter ([&] { window.getPitchStrip().setValue (0, juce::sendNotificationSync); }),
               juce::StringArray (juce::MidiMessage::pitchWheel (3, 0).getDescription()));
    EXPECT_EQ (heardAfter ([&] { window.getPedal().setToggleState (true, juce::sendNotificationSync); }),
               juce::StringArray (cc (3, 64, 127)));

    // A key turned knob 1: the face follows, and sends nothing more for it.
    controls.keyPressed ({ '1', juce::ModifierKeys::ctrlModifier, 0 });
    // The key goes to the controls directly, not through the window. showValues only reads them
    // back, so it must send nothing, and knob 1 shows the starting 64 plus one step.
    EXPECT_TRUE (heardAfter ([&] { window.showValues(); }).isEmpty());
    EXPECT_EQ ((int) window.getKnob (1).getValue(), 64 + SimulatedControls::knobStep);
}
