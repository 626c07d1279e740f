#include "panel/SettingNames.h"
#include "pickers/PickerTesting.h"
#include "support/Display.h"
#include "support/PanelRig.h"

// The editor from the keyboard: the arrow keys walk the selection over the
// picture as clicks would select, Return opens the selected control's mode
// box, Tab goes on to the boxes and buttons, and Space presses a button.
class PanelKeyboard : public PanelRig
{
protected:
    void SetUp() override
    {
        readKeyboard (keyboard);
        receivedBefore = keyboard.getReceivedMessages().size();
    }

    void TearDown() override
    {
        if (panel != nullptr && panel->isOnDesktop())
            panel->removeFromDesktop();
        PanelRig::TearDown();
    }

    // A click on the control's widget, with Shift as the control needs.
    void click (int id)
    {
        ASSERT_TRUE (widgets().picker->selectControl (id));
        pick ("0x" + juce::String::toHexString (id));
    }

    juce::Button& findShift() { return findWidget (*widgets().picker, "Activate Pad Shift Mode (1-8 / 9-16)"); }

    // The key as the panel gets it from any child that does not take it.
    bool press (int keyCode)
    {
        const bool taken = panel->keyPressed (juce::KeyPress (keyCode));
        flushMessageLoop();
        return taken;
    }

    // The panel in a window of its own, for the focus and the boxes' lists.
    void showOnScreen()
    {
        panel->addToDesktop (0);
        panel->setVisible (true);
        flushMessageLoop();
    }

    // A key from the window system: to the focused component first, then up
    // to its parents, with Tab moving the focus where no one takes it.
    void type (int keyCode, juce::ModifierKeys modifiers = {})
    {
        ASSERT_NE (panel->getPeer(), nullptr);
        panel->getPeer()->handleKeyPress (juce::KeyPress (keyCode, modifiers, 0));
        flushMessageLoop();
    }

    void expectSelected (int id)
    {
        EXPECT_EQ (panel->getSelectedControl(), id);
        const auto* widget = widgets().picker->findWidget (id);
        ASSERT_NE (widget, nullptr);
        EXPECT_TRUE (widget->getToggleState()) << "the widget shows selected";
        EXPECT_EQ (widgets().controlNameBox->getText(), SettingNames::controlName (id)) << "its boxes show";
    }

    void expectNothingWritten()
    {
        ASSERT_TRUE (ports.waitUntilIdle());
        EXPECT_EQ (keyboard.getReceivedMessages().size(), receivedBefore) << "walking sends nothing";
        EXPECT_FALSE (manager().getBaselines().hasUnsavedChanges());
        EXPECT_EQ (widgets().changesLabel->getText(), "");
        EXPECT_FALSE (panel->undo()) << "no step to undo";
    }

    SimulatedKeyboard keyboard { ports };
    size_t receivedBefore = 0;
};

TEST_F (PanelKeyboard, ArrowsWalkTheSelectionAlongAndAcrossTheRowsAndWrapWritingNothing)
{
    struct Case
    {
        int from, key, to;
    };
    const Case cases[] = {
        { 0x30, juce::KeyPress::rightKey, 0x01 }, // knob 1 to knob 2
        { 0x0E, juce::KeyPress::rightKey, 0x50 }, // knob 8 round to the pedal, first in the top row
        { 0x50, juce::KeyPress::leftKey, 0x0E },  // and back
        { 0x30, juce::KeyPress::downKey, 0x33 },  // knob 1 to knob 9
        { 0x33, juce::KeyPress::downKey, 0x70 },  // knob 9 to pad 1
        { 0x70, juce::KeyPress::leftKey, 0x21 },  // pad 1 to the octave button beside it
        { 0x77, juce::KeyPress::downKey, 0x40 },  // pad 8 to the modulation strip
        { 0x40, juce::KeyPress::downKey, 0x30 },  // the bottom row round to the top
        { 0x30, juce::KeyPress::upKey, 0x40 },    // and back up
        { 0x41, juce::KeyPress::leftKey, 0x40 },  // the strips' row wraps
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String::toHexString (c.from).toStdString() + " key " + std::to_string (c.key));
        click (c.from);
        EXPECT_TRUE (press (c.key));
        expectSelected (c.to);
        EXPECT_FALSE (widgets().picker->isShifted());
    }
    expectNothingWritten();
}

TEST_F (PanelKeyboard, TheFirstArrowSelectsTheTopLeftControl)
{
    ASSERT_EQ (panel->getSelectedControl(), -1);
    EXPECT_TRUE (press (juce::KeyPress::downKey));
    expectSelected (0x50);
}

TEST_F (PanelKeyboard, ThePadsFollowShiftAsClicksDo)
{
    click (0x70);
    auto& shift = findShift();
    shift.triggerClick(); // pad 1's widget now stands for pad 9, and selects it
    ASSERT_TRUE (runMessageLoopUntil ([&] { return panel->getSelectedControl() == 0x78; }));

    struct Step
    {
        int key, to;
    };
    const Step steps[] = {
        { juce::KeyPress::rightKey, 0x79 }, // pad 10
        { juce::KeyPress::upKey, 0x03 },    // knob 10 above it: Shift stays on
        { juce::KeyPress::downKey, 0x79 },  // back to pad 10, not pad 2
        { juce::KeyPress::leftKey, 0x78 },  { juce::KeyPress::leftKey, 0x21 },
        { juce::KeyPress::leftKey, 0x20 },  { juce::KeyPress::leftKey, 0x7F }, // round to pad 16
    };
    for (const auto& step : steps)
    {
        EXPECT_TRUE (press (step.key));
        expectSelected (step.to);
        EXPECT_TRUE (widgets().picker->isShifted());
    }

    shift.triggerClick();
    ASSERT_TRUE (runMessageLoopUntil ([&] { return panel->getSelectedControl() == 0x77; }));
    EXPECT_TRUE (press (juce::KeyPress::rightKey));
    expectSelected (0x20);
    EXPECT_TRUE (press (juce::KeyPress::leftKey));
    expectSelected (0x77);
    expectNothingWritten();
}

TEST_F (PanelKeyboard, ArrowsAreLeftToAFocusedBoxAndToAnOpenList)
{
    if (! hasDisplay())
        GTEST_SKIP() << "the focus and the list need a display";

    showOnScreen();
    click (0x30);

    widgets().ccNumberCombo->grabKeyboardFocus();
    ASSERT_TRUE (widgets().ccNumberCombo->hasKeyboardFocus (false));
    EXPECT_FALSE (press (juce::KeyPress::rightKey));
    EXPECT_FALSE (press (juce::KeyPress::returnKey));
    EXPECT_EQ (panel->getSelectedControl(), 0x30);

    widgets().picker->grabKeyboardFocus();
    widgets().channelCombo->showPopup();
    ASSERT_TRUE (widgets().channelCombo->isPopupActive());
    EXPECT_FALSE (press (juce::KeyPress::rightKey)) << "the open list belongs to knob 1";
    EXPECT_EQ (panel->getSelectedControl(), 0x30);
    widgets().channelCombo->hidePopup();
    flushMessageLoop();

    type (juce::KeyPress::rightKey);
    EXPECT_EQ (panel->getSelectedControl(), 0x01) << "from the picture, the arrows walk";
    expectNothingWritten();
}

TEST_F (PanelKeyboard, ReturnOnThePictureOpensTheSelectedControlsModeBoxWhereItTakesAChoice)
{
    if (! hasDisplay())
        GTEST_SKIP() << "the list needs a display";

    showOnScreen();
    widgets().picker->grabKeyboardFocus();
    ASSERT_TRUE (widgets().picker->hasKeyboardFocus (false));

    type (juce::KeyPress::returnKey);
    EXPECT_FALSE (widgets().modeCombo->isPopupActive()) << "no control selected yet";

    click (0x41);
    type (juce::KeyPress::returnKey);
    EXPECT_FALSE (widgets().modeCombo->isPopupActive()) << "the pitch strip's mode is not sent, and its box is disabled";

    click (0x33);
    type (juce::KeyPress::returnKey);
    EXPECT_TRUE (widgets().modeCombo->isPopupActive());
    widgets().modeCombo->hidePopup();
    flushMessageLoop();
    expectNothingWritten();
}

TEST_F (PanelKeyboard, TabGoesFromThePictureToTheSelectedControlsBoxesThenTheGlobalsAndTheCommands)
{
    if (! hasDisplay())
        GTEST_SKIP() << "the focus needs a display";

    showOnScreen();
    click (0x30); // a knob in a controller mode: its option box is the encoding one
    widgets().picker->grabKeyboardFocus();

    const auto& w = widgets();
    const juce::Component* expected[] = {
        w.controlNameBox.get(), w.modeCombo.get(),   w.encodingOptionCombo.get(), w.channelCombo.get(),        w.ccNumberCombo.get(),
        w.minCombo.get(),       w.maxCombo.get(),    w.globalChannelCombo.get(),  w.padCurveCombo.get(),       w.knobAccelCombo.get(),
        w.velCurveCombo.get(),  w.sendButton.get(),  w.memoryCombo.get(),         w.defaultValuesButton.get(), w.loadButton.get(),
        w.saveButton.get(),     w.chartButton.get(),
    };
    ASSERT_TRUE (w.encodingOptionCombo->isVisible());
    for (const auto* next : expected)
    {
        type (juce::KeyPress::tabKey);
        EXPECT_EQ (juce::Component::getCurrentlyFocusedComponent(), next) << next->getName();
    }

    for (int i = 0; i < 40 && ! w.picker->hasKeyboardFocus (false); ++i)
        type (juce::KeyPress::tabKey, juce::ModifierKeys::shiftModifier);
    EXPECT_TRUE (w.picker->hasKeyboardFocus (false)) << "Shift+Tab goes back to the picture";
}

TEST_F (PanelKeyboard, AKeyboardOnlySessionChangesKnob9sModeAndSendsIt)
{
    if (! hasDisplay())
        GTEST_SKIP() << "the focus and the list need a display";

    showOnScreen();
    // With the focus nowhere in the panel, as when the window opens, Tab
    // goes to the picture.
    juce::Component::unfocusAllComponents();
    type (juce::KeyPress::tabKey);
    ASSERT_TRUE (widgets().picker->hasKeyboardFocus (false));

    // From nothing selected, the first arrow goes to the pedal at the top
    // left, then along to knob 1 and down to knob 9.
    type (juce::KeyPress::rightKey);
    type (juce::KeyPress::rightKey);
    type (juce::KeyPress::downKey);
    ASSERT_EQ (panel->getSelectedControl(), 0x33);
    const int readMode = manager().getCache().getItemParam (1, 0x33);

    // Return opens the mode box's list; the keys move in it and choose.
    type (juce::KeyPress::returnKey);
    ASSERT_TRUE (widgets().modeCombo->isPopupActive());
    for (int i = 0; i < 3; ++i)
        type (juce::KeyPress::downKey);
    type (juce::KeyPress::returnKey);
    ASSERT_TRUE (runMessageLoopUntil ([&] { return ! widgets().modeCombo->isPopupActive(); }));
    flushMessageLoop();
    const int chosenMode = manager().getCache().getItemParam (1, 0x33);
    ASSERT_NE (chosenMode, readMode) << "a mode was chosen with the keys";
    EXPECT_EQ (ModeRules::modeToItemIndex (chosenMode), widgets().modeCombo->getSelectedItemIndex());
    EXPECT_EQ (widgets().changesLabel->getText(), "1 change not sent");

    // Tab to "Send to Keyboard" and press it with Space.
    for (int i = 0; i < 40 && ! widgets().sendButton->hasKeyboardFocus (false); ++i)
        type (juce::KeyPress::tabKey);
    ASSERT_TRUE (widgets().sendButton->hasKeyboardFocus (false));
    type (juce::KeyPress::spaceKey);
    ASSERT_TRUE (ports.waitUntilIdle());
    flushMessageLoop();

    const int inMemory = keyboard.inspect ([] (const KeyboardModel& k) { return k.memories[1]->controls.at (0x33)[1]; });
    EXPECT_EQ (inMemory, chosenMode);
    EXPECT_EQ (widgets().changesLabel->getText(), "");
}
