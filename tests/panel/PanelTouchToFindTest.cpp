/*
 * Tests that moving a control on the simulated keyboard, while the panel listens for touches,
 * selects that control on the picture and in the boxes, shows what was sent in a readout, and
 * writes nothing back. The fixture reads the keyboard first and then records how many messages the
 * keyboard has received. expectNothingWritten compares against that count later. touchSelects
 * moves a control and runs the message loop until the panel's selection matches. Each test turns
 * listening on with setListeningForTouches before moving anything. The readout is cleared by
 * advancing the rig's clock and calling refreshReadout, not by waiting in real time.
 */
#include "support/PanelRig.h"

// Touch a control to find it: moving a control on the simulated keyboard
// selects it on the picture and in the boxes, while the panel listens, and
// writes nothing to the keyboard.
class PanelTouchToFind : public PanelRig
{
protected:
    void SetUp() override
    {
        readKeyboard (keyboard);
        // Taken after the read, so whatever the read itself exchanged with the keyboard is left
        // out of the later comparison.
        receivedBefore = keyboard.getReceivedMessages().size();
    }

    // The user moves a control; true when the panel selected it.
    bool touchSelects (int id, int value = 64)
    {
        keyboard.moveControl (id, value);
        // Returns false if the selection has not become this id within the 1000 timeout, so
        // callers can ASSERT on it and stop the test there.
        return runMessageLoopUntil ([&] { return panel->getSelectedControl() == id; }, 1000);
    }

    void expectNothingWritten()
    {
        // Waiting for the ports to go idle first means a late outgoing message would already be
        // counted, rather than arriving after the check.
        ASSERT_TRUE (ports.waitUntilIdle());
        EXPECT_EQ (keyboard.getReceivedMessages().size(), receivedBefore) << "looking writes nothing";
        // Touching must not count as an edit either: the baselines must report nothing unsaved, so
        // closing would have nothing to ask.
        EXPECT_FALSE (manager().getBaselines().hasUnsavedChanges());
    }

    // Built on the rig's ports, so its messages pass through the same ports whose open inputs the
    // tests count.
    SimulatedKeyboard keyboard { ports };
    size_t receivedBefore = 0;
};

TEST_F (PanelTouchToFind, AKnobAPadAStripAndThePedalAreSelectedAsAClickWouldAndNothingIsWritten)
{
    panel->setListeningForTouches (true);
    // Listening opens exactly one input, the keyboard's own.
    EXPECT_EQ (ports.getNumOpenInputs(), 1) << "the keyboard's own input, and no other";

    struct Case
    {
        const char* what;
        int id;
        bool shifted;
        const char* name;
    };
    // Each case gives the control id to move, whether the picker must be on its shifted view (only
    // pad 12 here), and the start of the name box's text.
    const Case cases[] = {
        { "knob 1, a controller", 0x30, false, "1 - Volume" },
        { "knob 9, relative moves", 0x33, false, "9 - Preset" },
        { "pad 4, a note", 0x73, false, "Pad #4" },
        { "pad 12, a note under Shift", 0x7B, true, "Pad #12" },
        { "the pitch strip, pitch bend", 0x41, false, "Pitch Strip" },
        { "the sustain pedal, its controller", 0x50, false, "Sustain Pedal" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Moves with the default value 64.
        ASSERT_TRUE (touchSelects (c.id));

        const auto* picker = widgets().picker.get();
        const auto* widget = picker->findWidget (c.id);
        ASSERT_NE (widget, nullptr);
        EXPECT_TRUE (widget->getToggleState()) << "the widget shows selected";
        EXPECT_TRUE (widget->isFlashing());
        EXPECT_EQ (picker->isShifted(), c.shifted);
        // Compared with startsWith because the name box may show more after the control's name.
        EXPECT_TRUE (widgets().controlNameBox->getText().startsWith (c.name)) << widgets().controlNameBox->getText();
    }
    expectNothingWritten();
}

TEST_F (PanelTouchToFind, AFloodOfMovesKeepsTheControlSelectedAndTheBoxesAsTheyAre)
{
    panel->setListeningForTouches (true);
    ASSERT_TRUE (touchSelects (0x30));
    // The user edits the selected knob's number after the touch; the flood below must not undo
    // this.
    choose (*widgets().ccNumberCombo, 20);
    const auto shown = widgets().ccNumberCombo->getText();

    // Hundreds of moves of the knob come to one update of the message loop
    // (the cost of each is measured in the touchedMove benchmark), and the
    // boxes are not shown anew, so the user's edit stays on screen.
    for (int i = 0; i < 500; ++i)
        keyboard.moveControl (0x30, i % 128);
    // All 500 moves must have arrived and been handled before the checks, hence the idle wait
    // followed by a message loop flush.
    ASSERT_TRUE (ports.waitUntilIdle());
    flushMessageLoop();

    EXPECT_EQ (panel->getSelectedControl(), 0x30);
    // Touches of the control that is already selected must not show its boxes anew, or the user's
    // choice of 20 would be replaced.
    EXPECT_EQ (widgets().ccNumberCombo->getText(), shown);
}

TEST_F (PanelTouchToFind, WithoutListeningTheInputsAreLetGoAndAMoveSelectsNothing)
{
    // Without listening, no input is open, so the move below never reaches the panel and the
    // selection stays at -1, meaning none.
    EXPECT_EQ (ports.getNumOpenInputs(), 0);
    keyboard.moveControl (0x30, 10);
    ASSERT_TRUE (ports.waitUntilIdle());
    flushMessageLoop();
    EXPECT_EQ (panel->getSelectedControl(), -1);

    panel->setListeningForTouches (true);
    ASSERT_TRUE (touchSelects (0x30));
    // Stopping listening closes the input again, so the later move of 0x01 is not heard and 0x30
    // stays selected.
    panel->setListeningForTouches (false);
    EXPECT_EQ (ports.getNumOpenInputs(), 0) << "the user's other programs get the keyboard back";
    keyboard.moveControl (0x01, 10);
    ASSERT_TRUE (ports.waitUntilIdle());
    flushMessageLoop();
    EXPECT_EQ (panel->getSelectedControl(), 0x30);
    expectNothingWritten();
}

TEST_F (PanelTouchToFind, TheKeyboardsInputStaysOpenThroughASearchWhileListening)
{
    panel->setListeningForTouches (true);
    // Detection is restarted while listening, and the test waits until the keyboard is found
    // again. The ticks then let the rig run on past the search before the open inputs are counted.
    manager().restartDetection();
    ASSERT_TRUE (runMessageLoopUntil ([this] { return manager().isKeyboardDetected(); }));
    tick();
    tick();
    tick();
    EXPECT_EQ (ports.getNumOpenInputs(), 1) << "when the search ends, the keyboard's input is kept";
    ASSERT_TRUE (touchSelects (0x01));
}

TEST_F (PanelTouchToFind, AKnobBumpedWhileABoxIsOpenDoesNotTakeTheChoiceMadeInIt)
{
    // Opening a combo box's popup list needs a display, so the test is skipped where there is
    // none.
    if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
        GTEST_SKIP() << "the box's list needs a display";

    panel->setListeningForTouches (true);
    pick ("0x30");
    // The panel must be on the desktop for the popup to open.
    panel->addToDesktop (0);
    panel->setVisible (true);
    widgets().ccNumberCombo->showPopup();
    ASSERT_TRUE (widgets().ccNumberCombo->isPopupActive());

    // While the list is open, a touch of a different control must not change the selection the
    // list was opened for.
    keyboard.moveControl (0x01, 10);
    ASSERT_TRUE (ports.waitUntilIdle());
    flushMessageLoop();
    EXPECT_EQ (panel->getSelectedControl(), 0x30) << "the open list still belongs to knob 1";

    widgets().ccNumberCombo->hidePopup();
    flushMessageLoop();
    // Once the list is closed, the same touch selects as usual.
    ASSERT_TRUE (touchSelects (0x01));
    panel->removeFromDesktop();
    expectNothingWritten();
}

// What the keyboard sent shows beside the found control's name, in plain
// words, for as long as the control moves and a few seconds more.
TEST_F (PanelTouchToFind, TheReadOutFollowsAFloodOfMovesAndClearsAfterTheQuietTimeWritingNothing)
{
    panel->setListeningForTouches (true);
    const auto& readout = *widgets().touchReadout;
    EXPECT_FALSE (readout.isVisible()) << "nothing sent yet";

    // Knob 1 sends controller 10 on the global channel, 3.
    for (int i = 0; i < 500; ++i)
        keyboard.moveControl (0x30, i % 100);
    ASSERT_TRUE (ports.waitUntilIdle());
    flushMessageLoop();

    EXPECT_EQ (panel->getSelectedControl(), 0x30);
    // The last move sends 499 % 100 = 99, so the readout shows 99.
    EXPECT_EQ (readout.getText(), "CC 10 on channel 3: 99") << "the last move of the flood";
    EXPECT_TRUE (readout.isVisible());
    const auto name = widgets().controlNameBox->getBounds();
    // The readout sits above the name box and inside the selected group's right edge.
    EXPECT_LT (readout.getBottom(), name.getY()) << "just above the name";
    EXPECT_LE (readout.getRight(), widgets().selectedGroup->getRight());

    // The clock of the panel, not the wall's, decides when it is quiet.
    auto& finder = panel->getTouchFinder();
    // One millisecond short of the quiet time, a refresh keeps the text.
    clock.advance (TouchReadout::quietMs - 1.0);
    finder.refreshReadout();
    EXPECT_EQ (readout.getText(), "CC 10 on channel 3: 99");

    // A new move shows its value, 7, and starts the quiet time again from now.
    keyboard.moveControl (0x30, 7);
    ASSERT_TRUE (ports.waitUntilIdle());
    flushMessageLoop();
    EXPECT_EQ (readout.getText(), "CC 10 on channel 3: 7");
    // The total time since the flood is now twice quietMs minus 2, but only quietMs - 1 since the
    // last move, so the readout stays.
    clock.advance (TouchReadout::quietMs - 1.0);
    finder.refreshReadout();
    EXPECT_TRUE (readout.isVisible()) << "each move starts the quiet time again";

    // Exactly quietMs after the last move, the refresh clears the text and hides the readout; the
    // selection is kept.
    clock.advance (1.0);
    finder.refreshReadout();
    EXPECT_EQ (readout.getText(), "");
    EXPECT_FALSE (readout.isVisible());
    EXPECT_EQ (panel->getSelectedControl(), 0x30) << "the control stays selected";
    expectNothingWritten();
}

TEST_F (PanelTouchToFind, TheReadOutSaysWhatEachKindOfControlSent)
{
    panel->setListeningForTouches (true);

    struct Case
    {
        const char* what;
        std::function<void()> move;
        int id;
        const char* words;
    };
    // The move is a function because the pitch strip is moved with movePitchWheel rather than
    // moveControl; 8192 is the pitch-bend centre.
    const Case cases[] = {
        { "knob 2", [&] { keyboard.moveControl (0x01, 64); }, 0x01, "CC 74 on channel 3: 64" },
        { "pad 1, a note", [&] { keyboard.moveControl (0x70, 100); }, 0x70, "Note 36 on channel 10, velocity 100" },
        { "the pitch strip", [&] { keyboard.movePitchWheel (8192); }, 0x41, "Pitch bend on channel 3: 8192" },
        { "the sustain pedal", [&] { keyboard.moveControl (0x50, 127); }, 0x50, "CC 64 on channel 3: 127" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        c.move();
        // Waiting for the exact words means the previous case's readout cannot satisfy the check.
        ASSERT_TRUE (runMessageLoopUntil ([&] { return widgets().touchReadout->getText() == c.words; }, 1000))
            << widgets().touchReadout->getText();
        EXPECT_EQ (panel->getSelectedControl(), c.id);
    }
    expectNothingWritten();
}

TEST_F (PanelTouchToFind, TheReadOutGoesWhenTheWindowIsLeftOrAnotherControlIsClicked)
{
    panel->setListeningForTouches (true);
    ASSERT_TRUE (touchSelects (0x30));
    ASSERT_TRUE (widgets().touchReadout->isVisible());

    // Clicking another control makes the readout stale: the next refresh hides it because it
    // described 0x30.
    pick ("0x01");
    panel->getTouchFinder().refreshReadout();
    EXPECT_FALSE (widgets().touchReadout->isVisible()) << "it spoke of knob 1, not of knob 2";

    ASSERT_TRUE (touchSelects (0x70));
    ASSERT_TRUE (widgets().touchReadout->isVisible());
    // Turning listening off hides the readout at once, without a refresh.
    panel->setListeningForTouches (false);
    EXPECT_FALSE (widgets().touchReadout->isVisible()) << "the editor no longer hears the keyboard";
}
