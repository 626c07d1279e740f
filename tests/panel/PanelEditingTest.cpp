/*
 * Tests for the settings panel's per-control editing: picking a control loads its cached
 * assignment into the boxes, and choosing in a box writes that value back to the manager's cache.
 * Each test goes through the rig's pick() and choose() helpers and then checks the widgets or the
 * manager. Before every test, SetUp builds a fresh panel. The checks cover which mode items a
 * control allows, which option box is visible, values shown greyed until the user sets them, how
 * the number box is named, and that a pick or choice sends nothing to the ports.
 */
#include "support/PanelRig.h"

#include <gmock/gmock.h>

class PanelEditing : public PanelRig
{
protected:
    // createPanel() runs before each test, so every test starts with a new panel and cache and
    // with no control picked.
    void SetUp() override { createPanel(); }

    // Returns one flag per mode item, in item order. JUCE looks items up by ID, and IDs start at
    // 1, so index i is checked as ID i + 1.
    std::vector<bool> enabledModeItems() const
    {
        std::vector<bool> enabled;
        for (int i = 0; i < widgets().modeCombo->getNumItems(); ++i)
            enabled.push_back (widgets().modeCombo->isItemEnabled (i + 1));
        return enabled;
    }

    // Gives the option box only when exactly one of the four is visible, and nullptr when none or
    // several are. Comparing the result with a given box therefore also proves that the other
    // three are hidden.
    juce::ComboBox* visibleOptionBox() const
    {
        juce::ComboBox* visible = nullptr;
        int count = 0;
        for (auto* box : { widgets().toggleOptionCombo.get(), widgets().encodingOptionCombo.get(), widgets().nrpnOptionCombo.get(),
                           widgets().holdOptionCombo.get() })
            if (box->isVisible())
            {
                visible = box;
                ++count;
            }
        return count == 1 ? visible : nullptr;
    }
};

TEST_F (PanelEditing, PickingAControlShowsItsCachedAssignment)
{
    // Parameters 2 and 4 of control 0x30 are set in the cache with no keyboard attached. The shown
    // channel "5" for a stored 4 means the channel box displays the stored value plus one.
    manager().setItemParam (2, 0x30, 4);
    manager().setItemParam (4, 0x30, 10);
    pick ("0x30");

    const auto& w = widgets();
    EXPECT_EQ (panel->getSelectedControl(), 0x30);
    EXPECT_EQ (w.controlNameBox->getText(), "1 - Volume");
    EXPECT_EQ (w.modeCombo->getText(), "Continuous");
    EXPECT_EQ (w.channelCombo->getText(), "5");
    EXPECT_EQ (w.ccNumberCombo->getText(), "7 - Channel Volume");
    EXPECT_EQ (w.minCombo->getText(), "10");
    EXPECT_EQ (w.maxCombo->getText(), "127");
    // The stored mode leads to the encoding box as the one option box shown.
    EXPECT_EQ (visibleOptionBox(), w.encodingOptionCombo.get());
    EXPECT_EQ (w.encodingOptionCombo->getText(), "Relative #1");

    // Pads, the second of each pair under the Shift widget too.
    pick ("0x7A");
    // 0x7A is named "Pad #11" here, so pad names come from the control's own table and not from
    // the picked string.
    EXPECT_EQ (w.controlNameBox->getText(), "Pad #11");
    EXPECT_EQ (w.modeCombo->getText(), "Switched");
    EXPECT_EQ (visibleOptionBox(), w.toggleOptionCombo.get());
    EXPECT_EQ (w.toggleOptionCombo->getText(), "Gate");
}

TEST_F (PanelEditing, ALateNotificationFromTheUsersChoiceWritesNothingToTheNextControl)
{
    // Control 0x33 gets mode 2 so that its values differ from those of 0x30. This makes any stray
    // write from the earlier pick easy to spot.
    manager().setItemParam (1, 0x33, 2); // knob 9 a relative encoder
    pick ("0x30");
    // The user's choice is announced asynchronously; a pick comes first.
    widgets().channelCombo->setSelectedItemIndex (4, juce::sendNotificationAsync);
    widgets().modeCombo->setSelectedItemIndex (0, juce::sendNotificationAsync);
    pick ("0x33");

    // Each expected value is the one set before the late notifications arrived. 0x41 is 65, the
    // stored Global channel, so neither the channel choice nor the mode choice reached 0x33. The
    // last check shows they did not land on 0x30 either.
    EXPECT_EQ (manager().getItemParam (1, 0x33), 2);
    EXPECT_EQ (manager().getItemParam (2, 0x33), 0x41);
    EXPECT_EQ (manager().getItemParam (1, 0x30), 1);
}

TEST_F (PanelEditing, ValuesTheEditorOnlyAssumedShowGreyedUntilTheUserChoosesOne)
{
    pick ("0x30");
    const auto& w = widgets();
    // A text colour set on the box marks the value as assumed. Its tooltip gives the reason.
    EXPECT_TRUE (w.ccNumberCombo->isColourSpecified (juce::ComboBox::textColourId)) << "nothing read from a keyboard yet";
    EXPECT_THAT (w.ccNumberCombo->getTooltip().toStdString(), ::testing::HasSubstr ("Not read from the keyboard"));

    choose (*w.ccNumberCombo, 20);
    // Once the user chooses a value, the colour override is removed and the tooltip goes back to
    // the box's normal text. Only the box that was chosen in changes: the channel box next to it
    // stays greyed.
    EXPECT_FALSE (w.ccNumberCombo->isColourSpecified (juce::ComboBox::textColourId)) << "the look's own text colour";
    EXPECT_EQ (w.ccNumberCombo->getTooltip(), "Midi control number assigned to the selected control");
    EXPECT_TRUE (w.channelCombo->isColourSpecified (juce::ComboBox::textColourId)) << "the other values are still a guess";
}

TEST_F (PanelEditing, AnOptionOnlyOneBoxHasShowsThereAndWritesNothingElsewhere)
{
    // Parameter 6 holds the option for whichever option box the mode shows. Here that is the
    // encoding box, showing "Relative #3".
    manager().setItemParam (6, 0x30, 3);
    pick ("0x30");

    const auto& w = widgets();
    EXPECT_EQ (w.encodingOptionCombo->getText(), "Relative #3");
    // The option boxes that are not shown have no item selected, and displaying the option does
    // not rewrite parameter 6.
    for (auto* box : { w.toggleOptionCombo.get(), w.nrpnOptionCombo.get(), w.holdOptionCombo.get() })
        EXPECT_EQ (box->getSelectedItemIndex(), -1);
    EXPECT_EQ (manager().getItemParam (6, 0x30), 3);

    // Any option box writes the option, visible or not.
    choose (*w.holdOptionCombo, 1);
    EXPECT_EQ (manager().getItemParam (6, 0x30), 1);
}

TEST_F (PanelEditing, TheGlobalChannelIsStoredAsSixtyFive)
{
    pick ("0x30");
    // A freshly built cache shows Global on the channel box, since no keyboard has been read.
    EXPECT_EQ (widgets().channelCombo->getText(), "Global");

    // Item index 3 stores 3, but index 16, "Global", stores 65 and not 16.
    choose (*widgets().channelCombo, 3);
    EXPECT_EQ (manager().getItemParam (2, 0x30), 3);
    choose (*widgets().channelCombo, 16);
    EXPECT_EQ (manager().getItemParam (2, 0x30), 65);
}

TEST_F (PanelEditing, EveryBoxEditsTheCacheAndNothingIsSent)
{
    const auto& w = widgets();
    // A second output port is added so the test can check afterwards that no message went out on
    // it.
    const auto output = ports.addOutput ("Synth");
    pick ("0x33");

    // The mode box's item index is not the stored mode: index 2 stores mode 4, which makes the
    // NRPN box the one option box shown.
    choose (*w.modeCombo, 2);
    choose (*w.ccNumberCombo, 20);
    choose (*w.minCombo, 5);
    choose (*w.maxCombo, 100);
    choose (*w.nrpnOptionCombo, 1);
    choose (*w.globalChannelCombo, 9);
    choose (*w.knobAccelCombo, 2);
    choose (*w.velCurveCombo, 3);
    choose (*w.padCurveCombo, 1);
    choose (*w.knobModeCombo, 1);
    choose (*w.memoryCombo, 5);

    EXPECT_EQ (manager().getItemSetting (0x33).mode, 4);
    EXPECT_EQ (visibleOptionBox(), w.nrpnOptionCombo.get());
    EXPECT_EQ (manager().getNumber (0x33), 20);
    EXPECT_EQ (manager().getItemParam (4, 0x33), 5);
    EXPECT_EQ (manager().getItemParam (5, 0x33), 100);
    EXPECT_EQ (manager().getItemParam (6, 0x33), 1);
    // The global boxes write into separate tables. The global channel goes to global 6, and the
    // accel, velocity and pad curve boxes go to curves 4, 1 and 3.
    EXPECT_EQ (manager().getGlobal (6), 9);
    EXPECT_EQ (manager().getCurve (4), 2);
    EXPECT_EQ (manager().getCurve (1), 3);
    EXPECT_EQ (manager().getCurve (3), 1);
    EXPECT_EQ (manager().getGlobal (2), 127);
    // None of the eleven choices sends a message; they only change the cache.
    EXPECT_TRUE (ports.getSentMessages (output).empty());
}

TEST_F (PanelEditing, BeforeAnyPickTheControlBoxesChangeNothing)
{
    const auto& w = widgets();
    // With no control picked, choosing in the per-control boxes has to change nothing.
    for (auto* box : { w.modeCombo.get(), w.channelCombo.get(), w.ccNumberCombo.get(), w.minCombo.get(), w.maxCombo.get(),
                       w.toggleOptionCombo.get(), w.encodingOptionCombo.get() })
        choose (*box, 1);

    // The cache is compared, parameter by parameter, with one from a newly built manager on the
    // same ports and clock. That manager holds only default values.
    for (int id : { 0x30, 0x01, 0x70, 0x41 })
        for (int p = 1; p <= 6; ++p)
            EXPECT_EQ (manager().getItemParam (p, id), OrvaneManager49 (ports, clock).getItemParam (p, id)) << p << " of " << id;
}

TEST_F (PanelEditing, PicksOfUnknownControlsAreIgnored)
{
    pick ("0x30");
    // Each message is rejected: a name, an empty string, text that isn't hex, and two hex ids that
    // don't match a pickable control. The selection and the name box keep 0x30.
    for (const char* message : { "Shift", "", "xyz", "0x99", "0x31" })
    {
        pick (message);
        EXPECT_EQ (panel->getSelectedControl(), 0x30) << message;
    }
    EXPECT_EQ (widgets().controlNameBox->getText(), "1 - Volume");
}

TEST_F (PanelEditing, OnlyTheModesAControlAllowsCanBePicked)
{
    using ::testing::ElementsAre;

    pick ("0x72"); // a pad
    // The mode box has nine items, and the first one is allowed for every kind of control tested
    // here. An octave button allows only that one.
    EXPECT_THAT (enabledModeItems(), ElementsAre (true, false, false, true, true, true, true, false, false));

    pick ("0x41"); // the pitch strip
    EXPECT_THAT (enabledModeItems(), ElementsAre (true, false, false, false, false, false, false, true, false));

    pick ("0x40"); // the modulation strip
    EXPECT_THAT (enabledModeItems(), ElementsAre (true, true, true, false, false, false, false, false, true));

    pick ("0x20"); // an octave button
    EXPECT_THAT (enabledModeItems(), ElementsAre (true, false, false, false, false, false, false, false, false));
}

// The number box names what the control's mode sends with its number:
// a controller, a note, or nothing at all. Naming it changes no value.
TEST_F (PanelEditing, TheNumberBoxNamesNotesInNoteModesAndNothingWhereNoNumberIsSent)
{
    struct Case
    {
        const char* what;
        int id, mode;
        const char *label, *shown;
        bool enabled;
    };
    const Case cases[] = {
        { "pad 1, a note", 0x70, 9, "Note:", "36 - C1", true },
        { "a gated note", 0x70, 10, "Note:", "36 - C1", true },
        { "knob 1, a controller", 0x30, 1, "CC number:", "7 - Channel Volume", true },
        { "pad 1 switched, a controller again", 0x70, 8, "CC number:", "36 - Foot Controller LSB", true },
        { "the pitch strip's bend", 0x41, 12, "CC number:", "", false },
        { "the modulation strip's aftertouch", 0x40, 14, "CC number:", "", false },
    };
    const auto& w = widgets();
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Setting parameter 1 directly picks the mode before the pick, so the panel builds the box
        // for that mode from the cache.
        manager().setItemParam (1, c.id, c.mode);
        // The number is recorded before the pick so the check further down can show that
        // displaying it wrote nothing back.
        const int number = manager().getNumber (c.id);
        pick ("0x" + juce::String::toHexString (c.id).toUpperCase());

        EXPECT_EQ (w.ccNumberLabel->getText(), c.label);
        EXPECT_EQ (w.ccNumberCombo->getText(), c.shown);
        EXPECT_EQ (w.ccNumberCombo->isEnabled(), c.enabled);
        // The box always keeps its 128 entries, 0 to 127, even when it is renamed, left blank or
        // disabled.
        EXPECT_EQ (w.ccNumberCombo->getNumItems(), 128);
        EXPECT_EQ (manager().getNumber (c.id), number) << "shown, never written";
    }
    // Picks and relabelling add no undo step, so undo has nothing to revert and returns false.
    EXPECT_FALSE (panel->undo()) << "showing made no step";

    manager().setItemParam (1, 0x70, 9);
    pick ("0x70");
    // In note modes the entries read as note names, with 60 shown as C3, so 0 is C-2 and 127 is
    // G8.
    EXPECT_EQ (w.ccNumberCombo->getItemText (0), "0 - C-2");
    EXPECT_EQ (w.ccNumberCombo->getItemText (60), "60 - C3");
    EXPECT_EQ (w.ccNumberCombo->getItemText (127), "127 - G8");
    // Only for a mode that carries no number does the tooltip say nothing is sent, and it names
    // that mode.
    EXPECT_THAT (w.ccNumberCombo->getTooltip().toStdString(), ::testing::Not (::testing::HasSubstr ("sends no")));
    pick ("0x40");
    EXPECT_THAT (w.ccNumberCombo->getTooltip().toStdString(),
                 ::testing::HasSubstr ("\"Aftertouch\" the control sends no controller or note number"));
}

TEST_F (PanelEditing, ChoosingAModeRenamesTheNumberBoxAndKeepsTheNumber)
{
    const auto& w = widgets();
    pick ("0x7A"); // pad 11, switched
    ASSERT_EQ (w.ccNumberLabel->getText(), "CC number:");
    ASSERT_EQ (w.ccNumberCombo->getText(), "24 - Undefined");

    // Item index 5, "MIDI Note", changes the label to Note:. The stored 24 is kept and is now
    // shown as the note C0.
    choose (*w.modeCombo, 5); // "MIDI Note"
    EXPECT_EQ (w.ccNumberLabel->getText(), "Note:");
    EXPECT_EQ (w.ccNumberCombo->getText(), "24 - C0");
    EXPECT_EQ (manager().getNumber (0x7A), 24);

    choose (*w.ccNumberCombo, 60);
    EXPECT_EQ (manager().getNumber (0x7A), 60);
    EXPECT_EQ (w.ccNumberCombo->getText(), "60 - C3");

    pick ("0x40");            // the modulation strip, on controller 1
    // Aftertouch leaves the box empty and disabled, but the stored controller number 1 is kept.
    choose (*w.modeCombo, 8); // "Aftertouch", which carries no number
    EXPECT_EQ (w.ccNumberCombo->getText(), "");
    EXPECT_FALSE (w.ccNumberCombo->isEnabled());
    EXPECT_EQ (manager().getNumber (0x40), 1);

    // Undoing the mode choice brings back the controller mode, so the kept number is shown and the
    // box is enabled again.
    ASSERT_TRUE (panel->undo());
    EXPECT_EQ (w.ccNumberCombo->getText(), "1 - Modulation Wheel");
    EXPECT_TRUE (w.ccNumberCombo->isEnabled());
}
