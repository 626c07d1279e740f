/*
 * Drives SimulatedControls on a SimulatedKeyboard over VirtualMidiPorts, and checks the exact MIDI
 * bytes that reach an input opened on the keyboard's default port. Each move is framed by waiting
 * for the ports to go idle and draining what was heard, so only that move's messages are compared.
 * Cases cover the factory assignments, assignments changed in the keyboard's working model, and
 * the Ctrl key shortcuts. Moves on controls that do not exist must send nothing.
 */
#include "sim/SimulatedControls.h"
#include "support/Midi.h"

#include <gmock/gmock.h>

#include <mutex>

namespace
{
// What the keyboard says to the editor, heard on its input.
class KeyboardsInput : public MidiInputPortCallback
{
public:
    // The keyboard's port is found by its name among the input names. The port member is declared
    // last, so the mutex and list exist before any callback.
    explicit KeyboardsInput (VirtualMidiPorts& ports)
        : port (ports.openInput (ports.getInputNames().indexOf (SimulatedKeyboard::defaultPortName), *this))
    {
        port->start();
    }

    void handleIncomingMidiMessage (MidiInputPort*, const juce::MidiMessage& message) override
    {
        // Messages may arrive on another thread than the test's, so the list is guarded.
        const std::lock_guard<std::mutex> lock (mutex);
        heard.push_back (bytesOf (message));
    }

    // Everything heard since the last call.
    std::vector<std::vector<int>> take()
    {
        const std::lock_guard<std::mutex> lock (mutex);
        // Emptying and returning happen under one lock, so no message falls between reading and
        // clearing.
        return std::exchange (heard, {});
    }

private:
    std::mutex mutex;
    std::vector<std::vector<int>> heard;
    std::unique_ptr<MidiInputPort> port;
};
} // namespace

class SimulatedControlsPlay : public ::testing::Test
{
protected:
    // What the keyboard sent for one move.
    std::vector<std::vector<int>> sentFor (const std::function<void()>& move)
    {
        // Messages from earlier moves are first allowed to arrive and are then dropped.
        EXPECT_TRUE (ports.waitUntilIdle());
        input.take();
        move();
        // All of this move's messages are heard before they are taken.
        EXPECT_TRUE (ports.waitUntilIdle());
        return input.take();
    }

    using Sent = std::vector<std::vector<int>>;

    VirtualMidiPorts ports;
    SimulatedKeyboard keyboard { ports };
    // Declared after the keyboard, whose port it looks up by name, and before the controls, which
    // play through the keyboard.
    KeyboardsInput input { ports };
    SimulatedControls controls { keyboard };
};

// The keyboard leaves the factory with the global channel 3, the knobs and
// the modulation strip on it, the pads 1 to 8 playing notes 36 to 43 on
// channel 10 and the shifted pads switching controllers 22 to 29 on channel 1.
TEST_F (SimulatedControlsPlay, EachControlSendsWhatItsFactoryAssignmentSends)
{
    struct Case
    {
        const char* what;
        std::function<void()> move;
        Sent sent;
    };
    // 0xB2 is a control change on channel 3. Knob 16 at 300 is held to 127, and the check below
    // shows that this value is also stored. The pitch 8192 gives LSB 0 and MSB 0x40. The pitch
    // 20000 is held to 16383, both bytes 0x7F. The shifted pad 4 is pad 12 and sends controller 22
    // + 3 = 25 on channel 1.
    const Case cases[] = {
        { "knob 1 to 90", [&] { controls.setKnob (1, 90); }, { { 0xB2, 10, 90 } } },
        { "knob 2 to 0", [&] { controls.setKnob (2, 0); }, { { 0xB2, 74, 0 } } },
        { "knob 9, a relative encoder", [&] { controls.setKnob (9, 65); }, { { 0xB2, 114, 65 } } },
        { "knob 16 past its end", [&] { controls.setKnob (16, 300); }, { { 0xB2, 72, 127 } } },
        { "pad 1", [&] { controls.strikePad (1); }, { { 0x99, 36, 100 } } },
        { "pad 8", [&] { controls.strikePad (8, 127); }, { { 0x99, 43, 127 } } },
        { "pad 12 under the pad shift",
          [&]
          {
              controls.setPadShift (true);
              controls.strikePad (4);
              controls.setPadShift (false);
          },
          { { 0xB0, 25, 100 } } },
        { "the pitch strip at its centre", [&] { controls.setPitch (8192); }, { { 0xE2, 0x00, 0x40 } } },
        { "the pitch strip at its top", [&] { controls.setPitch (20000); }, { { 0xE2, 0x7F, 0x7F } } },
        { "the modulation strip", [&] { controls.setModulation (100); }, { { 0xB2, 1, 100 } } },
        { "the pedal pressed", [&] { controls.setPedal (true); }, { { 0xB2, 64, 127 } } },
        { "the pedal let go", [&] { controls.setPedal (false); }, { { 0xB2, 64, 0 } } },
        { "a knob that is none", [&] { controls.setKnob (17, 5); }, {} },
        { "a pad that is none", [&] { controls.strikePad (9); }, {} },
    };
    for (const auto& c : cases)
        EXPECT_EQ (sentFor (c.move), c.sent) << c.what;

    EXPECT_EQ (controls.getKnob (16), 127);
    // Playing only sends messages and writes nothing into the keyboard.
    EXPECT_TRUE (keyboard.getReceivedMessages().empty()) << "playing writes nothing to the keyboard";
}

TEST_F (SimulatedControlsPlay, AControlSetToAnotherModeSendsWhatThatModeSends)
{
    // mode, channel (65 the global one), number: as the keyboard would hold them.
    keyboard.change (
        [] (KeyboardModel& k)
        {
            // The second field is the mode and the third the channel, counted from 0 or 0x41 for
            // the global channel; the fourth is the number. Here 4 gives status 0x94, a note on
            // channel 5.
            k.working.controls.at (0x30) = { 0, 9, 4, 60, 0, 127, 1 };     // knob 1: notes on channel 5
            k.working.controls.at (0x01) = { 0, 12, 0x41, 74, 0, 127, 1 }; // knob 2: pitch bend
            k.working.controls.at (0x02) = { 0, 14, 0, 71, 0, 127, 1 };    // knob 3: aftertouch on channel 1
            k.working.controls.at (0x09) = { 0, 0, 0x41, 76, 0, 127, 1 };  // knob 4: off
            k.working.controls.at (0x70) = { 0, 1, 0x41, 20, 0, 127, 1 };  // pad 1: controller 20
            k.working.controls.at (0x71) = { 0, 11, 15, 38, 0, 127, 1 };   // pad 2: patch change on channel 16
            k.working.controls.at (0x40) = { 0, 14, 0x41, 1, 0, 127, 0 };  // the modulation strip: aftertouch
            // The global channel is stored less one, so 6 moves every 0x41 control to channel 7.
            // Knob 5 keeps its factory controller 77 but now sends 0xB6.
            k.working.globals[6] = 6;                                      // the global channel 7
        });

    struct Case
    {
        const char* what;
        std::function<void()> move;
        Sent sent;
    };
    // Aftertouch sends two bytes, 0xD0 and the value. The patch change on channel 16 carries the
    // pad's velocity 100 as its program.
    const Case cases[] = {
        { "knob 1, a note", [&] { controls.setKnob (1, 90); }, { { 0x94, 60, 90 } } },
        { "knob 2, pitch bend", [&] { controls.setKnob (2, 127); }, { { 0xE6, 0x7F, 0x7F } } },
        { "knob 3, aftertouch", [&] { controls.setKnob (3, 33); }, { { 0xD0, 33 } } },
        { "knob 4, off", [&] { controls.setKnob (4, 33); }, {} },
        { "knob 5, still a controller, now on channel 7", [&] { controls.setKnob (5, 1); }, { { 0xB6, 77, 1 } } },
        { "pad 1, a controller on the global channel", [&] { controls.strikePad (1); }, { { 0xB6, 20, 100 } } },
        { "pad 2, a patch change", [&] { controls.strikePad (2); }, { { 0xCF, 100 } } },
        { "the modulation strip, aftertouch", [&] { controls.setModulation (90); }, { { 0xD6, 90 } } },
        { "the pitch strip, on the new global channel", [&] { controls.setPitch (0); }, { { 0xE6, 0, 0 } } },
    };
    for (const auto& c : cases)
        EXPECT_EQ (sentFor (c.move), c.sent) << c.what;
}

TEST_F (SimulatedControlsPlay, CtrlDigitsTurnKnobsAStepAndCtrlFunctionKeysStrikePads)
{
    const int ctrl = juce::ModifierKeys::ctrlModifier, ctrlAlt = ctrl | juce::ModifierKeys::altModifier;
    int shown = 0;
    // Counts knob moves made by keys; the one pad case in the table does not add to it, hence 4.
    controls.onKeyMove = [&] { ++shown; };

    struct Case
    {
        const char* what;
        juce::KeyPress key;
        Sent sent;
    };
    const Case cases[] = {
        { "Ctrl+1: knob 1 a step up", { '1', ctrl, 0 }, { { 0xB2, 10, 64 + SimulatedControls::knobStep } } },
        { "Ctrl+1 again", { '1', ctrl, 0 }, { { 0xB2, 10, 64 + 2 * SimulatedControls::knobStep } } },
        { "Ctrl+Alt+2: knob 2 a step down", { '2', ctrlAlt, 0 }, { { 0xB2, 74, 64 - SimulatedControls::knobStep } } },
        { "Ctrl+8, which X11 delivers as DEL", { 0x7F, ctrl, 0 }, { { 0xB2, 75, 64 + SimulatedControls::knobStep } } },
        { "Ctrl+F3: pad 3", { juce::KeyPress::F3Key, ctrl, 0 }, { { 0x99, 38, 100 } } },
    };
    for (const auto& c : cases)
    {
        bool taken = false;
        EXPECT_EQ (sentFor ([&] { taken = controls.keyPressed (c.key); }), c.sent) << c.what;
        EXPECT_TRUE (taken) << c.what;
    }
    EXPECT_EQ (shown, 4) << "each knob turned by a key is shown again";
    EXPECT_EQ (controls.getKnob (1), 64 + 2 * SimulatedControls::knobStep);

    // Under the shift, Ctrl+F3 is pad 11, controller 22 + 2 = 24 on channel 1.
    controls.setPadShift (true);
    EXPECT_EQ (sentFor (
                   [&] {
                       controls.keyPressed ({ juce::KeyPress::F3Key, ctrl, 0 });
                   }),
               (Sent { { 0xB0, 24, 100 } }))
        << "pad 11 under the shift";

    for (int i = 0; i < 20; ++i)
        controls.keyPressed ({ '3', ctrl, 0 });
    EXPECT_EQ (controls.getKnob (3), 127) << "a knob stops at its end";

    // Other keys are left to the editor, and move nothing.
    for (const auto& key : { juce::KeyPress ('1', 0, 0), juce::KeyPress ('9', ctrl, 0), juce::KeyPress ('u', ctrl, 0),
                             juce::KeyPress ('1', ctrl | juce::ModifierKeys::shiftModifier, 0),
                             juce::KeyPress (juce::KeyPress::F9Key, ctrl, 0), juce::KeyPress (juce::KeyPress::F1Key, 0, 0) })
    {
        // Starts true, so the check only passes if keyPressed returns false.
        bool taken = true;
        EXPECT_TRUE (sentFor ([&] { taken = controls.keyPressed (key); }).empty()) << key.getTextDescription();
        EXPECT_FALSE (taken) << key.getTextDescription();
    }
}
