/*
 * Drives the panel end to end against a SimulatedKeyboard that shares the rig's ports, so the
 * keyboard answers whatever the panel sends. Each test reads the keyboard into the panel, then
 * picks controls or chooses box items, then sends to a memory. It then checks the simulated
 * keyboard's stored memories, the panel's notice and the dialogs recorded by the rig. inMemory
 * reads one stored parameter back through inspect. Other tests cover an unplugged keyboard, a
 * global value the cache refuses, and a keyboard reporting another model number, which has no
 * read-back, send, calibration or firmware message reach it.
 */
#include "firmware/UpdaterRunner.h"
#include "protocol/OrvaneMidiMessage49.h"
#include "support/Midi.h"
#include "support/PanelRig.h"

#include <gmock/gmock.h>

// The editor against the simulated keyboard, end to end: whatever the user
// only looked at reaches the keyboard's memory as the keyboard had it.
class PanelKeepsWhatTheUserDidNotTouch : public PanelRig
{
protected:
    // Passes this fixture's keyboard to the rig's read, so tests need not name it each time.
    void readKeyboard() { PanelRig::readKeyboard (keyboard); }

    // Parameter p of control id in the keyboard's memory, or -1 when it holds nothing.
    int inMemory (int memory, int id, int p) const
    {
        return keyboard.inspect (
            [=] (const KeyboardModel& k)
            {
                // The memory number is used as the index unchanged, matching the number given to
                // sendToMemory in these tests.
                const auto& stored = k.memories[(size_t) memory];
                // controls.at fails the test on an unknown id instead of reading past the map, and
                // -1 stands apart from every value the rows expect (2 to 50).
                return stored.has_value() ? stored->controls.at (id)[(size_t) p] : -1;
            });
    }

    // Built on the rig's ports, so the panel's messages reach this model and its replies reach the
    // panel.
    SimulatedKeyboard keyboard { ports };
};

TEST_F (PanelKeepsWhatTheUserDidNotTouch, PicksThenSendLeaveEveryUntouchedControlAsTheKeyboardHadIt)
{
    // Names the case for the trace; id, parameter and value are what the keyboard holds before the
    // read; picks are the controls then selected in order, with no edit.
    struct Row
    {
        const char* what;
        int id, parameter, value;
        std::vector<const char*> picks;
    };
    // Only the control picked before the last one changes between some rows, for example the first
    // two rows reach 0x33 after 0x70 or after 0x30.
    const Row rows[] = {
        { "knob 9 in Rel. Control, picked after a pad", 0x33, 1, 2, { "0x70", "0x33" } },
        { "knob 9 in Rel. Control, picked after knob 1", 0x33, 1, 2, { "0x30", "0x33" } },
        { "a knob in RPN", 0x01, 1, 3, { "0x70", "0x01" } },
        { "a pad in Midi Note Gated", 0x70, 1, 10, { "0x30", "0x70" } },
        { "an octave button on CC 50", 0x20, 3, 50, { "0x20" } },
        { "an octave button on channel 5", 0x20, 2, 4, { "0x30", "0x20", "0x21" } },
        { "the pitch strip on channel 5", 0x41, 2, 4, { "0x41" } },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        keyboard.change (
            [&] (KeyboardModel& k)
            {
                // The whole model is reset on each row, so a memory stored by an earlier row
                // cannot satisfy this row's check.
                k = KeyboardModel();
                k.working.controls[row.id][(size_t) row.parameter] = row.value;
            });
        // Clears earlier dialogs so the empty check at the end covers this row alone.
        dialogs.forgetShown();
        readKeyboard();

        for (const auto* message : row.picks)
            pick (message);
        sendToMemory (1);

        // For "an octave button on CC 50", parameter 3 of 0x20 is 50 before the read, and memory 1
        // must still hold 50 after only picking 0x20 and sending.
        EXPECT_EQ (inMemory (1, row.id, row.parameter), row.value);
        EXPECT_EQ (widgets().notice->getText(), "Stored in memory 1");
        EXPECT_TRUE (dialogs.getShown().empty());
        // Destroys this row's panel before the next row reads the keyboard again.
        panel.reset();
    }
}

TEST_F (PanelKeepsWhatTheUserDidNotTouch, WhatTheUserChoosesInABoxDoesReachTheMemory)
{
    readKeyboard();
    pick ("0x33");
    choose (*widgets().modeCombo, 2); // "NRPN/RPN"
    pick ("0x20");
    choose (*widgets().ccNumberCombo, 30);
    sendToMemory (3);

    // Mode item index 2 is stored as the value 4, so the stored mode is not the box's item index.
    EXPECT_EQ (inMemory (3, 0x33, 1), 4);
    EXPECT_EQ (inMemory (3, 0x20, 3), 30);
    EXPECT_EQ (inMemory (3, 0x20, 2), 0) << "the button's other values were never read, so the keyboard kept its own";
    EXPECT_EQ (widgets().notice->getText(), "Stored in memory 3");
    EXPECT_TRUE (widgets().notice->isVisible());
}

TEST_F (PanelKeepsWhatTheUserDidNotTouch, ControlsNeverReadShowGreyedAndReadOnesDoNot)
{
    readKeyboard();
    pick ("0x20"); // the keyboard's replies do not cover the octave buttons
    // A specified text colour marks a box whose value was never read; the box still shows an
    // entry, here "20 - Undefined".
    EXPECT_TRUE (widgets().ccNumberCombo->isColourSpecified (juce::ComboBox::textColourId));
    EXPECT_EQ (widgets().ccNumberCombo->getText(), "20 - Undefined");

    pick ("0x30");
    // After picking 0x30, a control the replies cover, the colour is gone from both its own box
    // and the global channel box.
    EXPECT_FALSE (widgets().ccNumberCombo->isColourSpecified (juce::ComboBox::textColourId));
    EXPECT_FALSE (widgets().globalChannelCombo->isColourSpecified (juce::ComboBox::textColourId));
}

TEST_F (PanelKeepsWhatTheUserDidNotTouch, ASendThatCannotReachTheKeyboardSaysSo)
{
    readKeyboard();
    // Unplugged only after a successful read, so it is the send that fails.
    keyboard.unplug();

    widgets().sendButton->triggerClick();
    // Lets the click's handling and its dialog run before the checks.
    flushMessageLoop();

    ASSERT_EQ (dialogs.countTitled ("Keyboard Problem"), 1);
    EXPECT_THAT (dialogs.getShown().back().text.toStdString(), ::testing::StartsWith ("Sending to the keyboard failed: none of the "));
    EXPECT_THAT (dialogs.getShown().back().text.toStdString(), ::testing::HasSubstr ("nothing was stored into memory 1"));
    // On failure the "Stored in memory" notice stays hidden.
    EXPECT_FALSE (widgets().notice->isVisible());
}

TEST_F (PanelKeepsWhatTheUserDidNotTouch, AGlobalChannelThatIsNoChannelNeverGetsInAndTheKeyboardKeepsItsOwn)
{
    readKeyboard();
    // 200 is outside the channel range, so setGlobal returns false and the cache keeps the value
    // read from the keyboard.
    EXPECT_FALSE (manager().getCache().setGlobal (6, 200, ValueSource::file));
    sendToMemory (2);

    EXPECT_EQ (keyboard.inspect ([] (const KeyboardModel& k) { return k.memories[2]->globals[6]; }), 2) << "the keyboard's own channel 3";
    EXPECT_EQ (dialogs.countTitled ("Keyboard Problem"), 0);
    // Every byte sent must fit in 7 bits, so the refused 200 left no trace in any message.
    for (const auto& m : keyboard.getReceivedMessages())
        EXPECT_TRUE (OrvaneMidiMessage49 (m).hasOnlySevenBitData());
}

//==============================================================================
TEST_F (PanelKeepsWhatTheUserDidNotTouch, AnotherModelOfTheFamilyIsNamedAndNeitherReadNorSentNorCalibratedNorFlashed)
{
    // Model 3 is a different model from the Vorlo this editor writes to.
    keyboard.setModelNumber (3); // an OV49
    createPanel();
    // The revision box changes from its initial text only once the identity reply has arrived.
    ASSERT_TRUE (runMessageLoopUntil ([this] { return widgets().firmwareRevisionBox->getText() != "Not detected yet"; }));
    ASSERT_TRUE (ports.waitUntilIdle());

    EXPECT_EQ (widgets().firmwareRevisionBox->getText(), "OV49 1.0.3.0");
    // The count after detection is the baseline that each later refused action must leave
    // unchanged.
    const auto receivedAfterDetection = keyboard.getReceivedMessages().size();
    EXPECT_EQ (receivedAfterDetection, 1u) << "only the identity request: no read-back";

    widgets().sendButton->triggerClick();
    flushMessageLoop();
    ASSERT_TRUE (ports.waitUntilIdle());

    widgets().padsButton->triggerClick(); // refused before any dialog opens
    flushMessageLoop();
    ASSERT_TRUE (ports.waitUntilIdle());

    // A Vorlo image would leave another model unable to start: refused
    // before the file is even asked for.
    widgets().firmwareButton->triggerClick();
    flushMessageLoop();
    ASSERT_TRUE (ports.waitUntilIdle());

    EXPECT_EQ (keyboard.getReceivedMessages().size(), receivedAfterDetection);
    // Two "Keyboard Problem" dialogs come from the send and pads clicks, and one updater error
    // comes from the firmware click.
    ASSERT_EQ (dialogs.countTitled ("Keyboard Problem"), 2);
    ASSERT_EQ (dialogs.countTitled (UpdaterRunner::errorTitle), 1);
    EXPECT_EQ (dialogs.getShown().size(), 3u) << "no file chooser, no question";
    EXPECT_THAT (dialogs.getShown().back().text.toStdString(), ::testing::HasSubstr ("so this editor does not upgrade it"));
    for (const auto& shown : dialogs.getShown())
        EXPECT_THAT (shown.text.toStdString(), ::testing::HasSubstr ("Orvane OV49, not a Velmora Vorlo"));
}
