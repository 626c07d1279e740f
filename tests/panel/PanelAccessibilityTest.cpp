/*
 * Checks what the accessibility handlers report for the keyboard picture's widgets and for the
 * panel's combo boxes, with the panel read from a simulated keyboard and put on the desktop. SetUp
 * reads the keyboard before the panel goes on the desktop, and TearDown takes the panel off the
 * desktop before the rig's own teardown runs. The tests pick a control and change boxes with
 * choose. They then compare each handler's title and description with the name box and with
 * ControlDescriptions::describe over the manager's cache, so a description must follow every
 * change to the cache.
 */
#include "panel/ControlDescriptions.h"
#include "panel/SettingNames.h"
#include "support/Display.h"
#include "support/PanelRig.h"

// What assistive technology is told: each widget of the picture is a button
// named as the name box names its control and describing its assignment,
// kept current as the copy changes; each box is named as its label says.
class PanelAccessibility : public PanelRig
{
protected:
    void SetUp() override
    {
        // JUCE gives a component an accessibility handler only in a window.
        if (! hasDisplay())
            GTEST_SKIP() << "accessibility handlers need a window";
        // The panel is read from the simulated keyboard first, so the descriptions checked are
        // built from the values the keyboard reported.
        readKeyboard (keyboard);
        panel->addToDesktop (0);
    }

    void TearDown() override
    {
        // When SetUp skipped for lack of a display, the panel was never added, so the guard only
        // removes a panel that is actually on the desktop.
        if (panel != nullptr && panel->isOnDesktop())
            panel->removeFromDesktop();
        // Runs after the removal, so the panel leaves the desktop while it still exists.
        PanelRig::TearDown();
    }

    juce::AccessibilityHandler& handlerOf (juce::Component& component)
    {
        auto* handler = component.getAccessibilityHandler();
        // EXPECT records the failure with the component's name, because gtest's ASSERT can only be
        // used in a function returning void.
        EXPECT_NE (handler, nullptr) << component.getName();
        return *handler;
    }
    // findWidget maps a control id to the picture's widget, and the handler reports whichever
    // control that widget shows now.
    juce::AccessibilityHandler& handlerOfControl (int id) { return handlerOf (*widgets().picker->findWidget (id)); }

    // Built from the rig's ports as a member, so it exists before SetUp reads it.
    SimulatedKeyboard keyboard { ports };
};

TEST_F (PanelAccessibility, EveryWidgetIsAButtonNamedAsTheNameBoxNamesItsControlAndDescribingItsAssignment)
{
    const auto& cache = manager().getCache();
    const auto& picker = *widgets().picker;
    int widgetsSeen = 0;
    for (auto* child : picker.getChildren())
    {
        auto* handler = child->getAccessibilityHandler();
        ASSERT_NE (handler, nullptr);
        // Every widget reports the button role, including widgets that belong to a radio group.
        EXPECT_EQ (handler->getRole(), juce::AccessibilityRole::button) << "whatever the radio group";
        EXPECT_TRUE (handler->getTitle().isNotEmpty());
        ++widgetsSeen;
    }
    // The picture has 30 widgets, so adding or removing one changes this count.
    EXPECT_EQ (widgetsSeen, 30);
    EXPECT_EQ (handlerOf (*widgets().picker).getTitle(), "Keyboard picture");

    struct Case
    {
        int id;
        const char* title;
    };
    // Each case covers a different kind of control: 0x05 and 0x30 take their names from the name
    // box, while the pad and the pitch strip take theirs from their labels.
    const Case cases[] = { { 0x05, "13 - Param 4" }, { 0x30, "1 - Volume" }, { 0x70, "Pad #1" }, { 0x41, "Pitch Strip" } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.title);
        // toHexString gives no prefix and no padding, so 0x05 is picked as "0x5".
        pick ("0x" + juce::String::toHexString (c.id));
        auto& handler = handlerOfControl (c.id);
        EXPECT_EQ (handler.getTitle(), c.title);
        EXPECT_EQ (handler.getTitle(), widgets().controlNameBox->getText()) << "as the name box has it";
        EXPECT_EQ (handler.getDescription(), ControlDescriptions::describe (c.id, cache));
        // Parameter 1 of an item is its mode, and every description opens with that mode's name.
        EXPECT_TRUE (handler.getDescription().startsWith (ModeRules::modeName (cache.getItemParam (1, c.id))));
    }
}

TEST_F (PanelAccessibility, ADescriptionSaysTheModeChannelAndNumberInThePanelsWords)
{
    pick ("0x30");
    // Mode 1 is converted to its combo item index, channel item 0 shows channel 1, and the text of
    // CC item 74 ends the description.
    choose (*widgets().modeCombo, ModeRules::modeToItemIndex (1));
    choose (*widgets().channelCombo, 0);
    choose (*widgets().ccNumberCombo, 74);
    EXPECT_EQ (handlerOfControl (0x30).getDescription(),
               ModeRules::modeName (1) + ", channel 1, CC " + widgets().ccNumberCombo->getItemText (74));

    pick ("0x70");
    choose (*widgets().modeCombo, ModeRules::modeToItemIndex (9));
    choose (*widgets().ccNumberCombo, 36);
    // Mode 9 makes the number a note, so item 36 is described as "note 36 - C1".
    EXPECT_TRUE (handlerOfControl (0x70).getDescription().endsWith ("note 36 - C1")) << handlerOfControl (0x70).getDescription();

    // A mode without a number says none: aftertouch on the modulation strip.
    pick ("0x40");
    choose (*widgets().modeCombo, ModeRules::modeToItemIndex (14));
    EXPECT_EQ (handlerOfControl (0x40).getDescription(), ModeRules::modeName (14) + ", channel " + widgets().channelCombo->getText());
}

TEST_F (PanelAccessibility, DescriptionsFollowEditsUndoAndDefaultValues)
{
    pick ("0x01");
    // Kept as a reference, so the edit and then the undo can be compared against it.
    const auto read = handlerOfControl (0x01).getDescription();
    choose (*widgets().ccNumberCombo, 90);
    const auto edited = handlerOfControl (0x01).getDescription();
    EXPECT_NE (edited, read);
    EXPECT_TRUE (edited.contains (widgets().ccNumberCombo->getItemText (90))) << edited;

    // Undo must bring the earlier description back, so the handler has to be refreshed on undo as
    // well as on edits.
    ASSERT_TRUE (panel->undo());
    EXPECT_EQ (handlerOfControl (0x01).getDescription(), read);

    widgets().defaultValuesButton->triggerClick();
    // Lets the messages queued by the click run before the descriptions are read.
    flushMessageLoop();
    // Samples knobs, the pitch strip and the pads after the defaults are applied.
    for (const int id : { 0x01, 0x30, 0x41, 0x77 })
        EXPECT_EQ (handlerOfControl (id).getDescription(), ControlDescriptions::describe (id, manager().getCache()));
}

TEST_F (PanelAccessibility, ThePadsWidgetsAreNamedForThePadsShiftChooses)
{
    auto* pad1 = widgets().picker->findWidget (0x70);
    EXPECT_EQ (pad1->getTitle(), "Pad #1");
    ASSERT_TRUE (widgets().picker->selectControl (0x78));
    // Selecting 0x78 shifts the pads, so this widget now shows 0x78 - 0x70 = 8 places on, which is
    // Pad #9.
    EXPECT_EQ (pad1->getTitle(), "Pad #9");
    EXPECT_EQ (pad1->getDescription(), ControlDescriptions::describe (0x78, manager().getCache()));
    // Picking a control that is not a pad brings the widget back to the first pad.
    ASSERT_TRUE (widgets().picker->selectControl (0x30));
    EXPECT_EQ (pad1->getTitle(), "Pad #1");
}

TEST_F (PanelAccessibility, EveryComboBoxIsNamedAsItsLabelSaysOrByWhatItChooses)
{
    const auto& w = widgets();
    struct Case
    {
        juce::ComboBox* box;
        const char* title;
    };
    // Two boxes are titled "Channel": the control's channel box and the global channel box.
    const Case cases[] = {
        { w.modeCombo.get(), "Mode" },
        { w.channelCombo.get(), "Channel" },
        { w.ccNumberCombo.get(), "CC number" },
        { w.minCombo.get(), "Min / LSB" },
        { w.maxCombo.get(), "Max / MSB" },
        { w.memoryCombo.get(), "to Mem" },
        { w.globalChannelCombo.get(), "Channel" },
        { w.knobModeCombo.get(), "Knob mode" },
        { w.knobAccelCombo.get(), "Knob accel" },
        { w.velCurveCombo.get(), "Velocity curve" },
        { w.padCurveCombo.get(), "Pad Vel curve" },
        { w.toggleOptionCombo.get(), "Toggle or Gate" },
        { w.encodingOptionCombo.get(), "Encoding" },
        { w.nrpnOptionCombo.get(), "NRPN or RPN" },
        { w.holdOptionCombo.get(), "Standard or Hold" },
    };
    for (const auto& c : cases)
    {
        auto& handler = handlerOf (*c.box);
        EXPECT_EQ (handler.getRole(), juce::AccessibilityRole::comboBox);
        EXPECT_EQ (handler.getTitle(), c.title);
        ASSERT_NE (handler.getValueInterface(), nullptr);
        // The value interface reports the text the box shows.
        EXPECT_EQ (handler.getValueInterface()->getCurrentValueAsString(), c.box->getText()) << "the item shown is the value";
    }

    // Every box of the panel is among them.
    int boxes = 0;
    // Only direct children of the panel are counted.
    for (auto* child : panel->getChildren())
        if (auto* box = dynamic_cast<juce::ComboBox*> (child))
        {
            ++boxes;
            EXPECT_TRUE (box->getTitle().isNotEmpty()) << box->getName();
        }
    // Any new box without a matching case makes this count fail.
    EXPECT_EQ (boxes, (int) std::size (cases));

    // The number box is named as its label says for the control's mode.
    pick ("0x70");
    // Mode 9 retitles the number box, and its handler follows the new title.
    choose (*widgets().modeCombo, ModeRules::modeToItemIndex (9));
    EXPECT_EQ (w.ccNumberCombo->getTitle(), "Note");
    EXPECT_EQ (handlerOf (*w.ccNumberCombo).getTitle(), "Note");
}
