/*
 * Checks that the Vorlo picker is a single keyboard focus stop, and that a ring in
 * QLookAndFeel::focusColour surrounds the selected widget only while the picker holds the focus.
 * The ring is found by counting pixels of exactly that colour in snapshots: around the selected
 * knob, inside it, and around another knob. The second test needs a real window on the desktop, so
 * it is skipped when there is no display.
 */
#include "pickers/QLookAndFeel.h"
#include "pickers/Vorlo25CtrlPickerComponent.h"
#include "support/Display.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

// The picture takes the keyboard focus as one piece, and while it has it a
// ring in the focus colour marks the selected widget.
namespace
{
// How many pixels of the area are the focus colour.
int focusPixels (const juce::Image& snapshot, juce::Rectangle<int> area)
{
    // Only exact matches count, so blended edge pixels of the ring are left out and the totals are
    // lower bounds.
    int count = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            count += snapshot.getPixelAt (x, y) == QLookAndFeel::focusColour ? 1 : 0;
    return count;
}
} // namespace

TEST (PickerFocusRing, ThePictureIsOneFocusStopAndItsWidgetsTakeNone)
{
    Vorlo25CtrlPickerComponent picker;
    EXPECT_TRUE (picker.getWantsKeyboardFocus());
    for (auto* widget : picker.getChildren())
        EXPECT_FALSE (widget->getWantsKeyboardFocus()) << widget->getName();
}

TEST (PickerFocusRing, TheSelectedWidgetIsRingedOnlyWhileThePictureHasTheFocus)
{
    if (! hasDisplay())
        GTEST_SKIP() << "the keyboard focus needs a window";

    juce::Component window;
    Vorlo25CtrlPickerComponent picker;
    juce::TextButton elsewhere ("elsewhere");
    window.addAndMakeVisible (picker);
    window.addAndMakeVisible (elsewhere);
    elsewhere.setBounds (0, Vorlo25CtrlPickerComponent::pictureHeight, 80, 24);
    window.setBounds (50, 50, Vorlo25CtrlPickerComponent::pictureWidth, Vorlo25CtrlPickerComponent::pictureHeight + 24);
    // The window needs a desktop peer before any child can take the keyboard focus, which the
    // assertion after the grab relies on.
    window.addToDesktop (0);
    window.setVisible (true);

    ASSERT_TRUE (picker.selectControl (0x33));
    const auto knob = picker.findWidget (0x33)->getBounds();
    // The search area reaches 6 pixels beyond the knob on every side, where the ring is looked
    // for.
    const auto ring = knob.expanded (6);
    const auto elsewhereOnPicture = picker.findWidget (0x30)->getBounds().expanded (6);

    // The knob is selected but the picker is not yet focused, so no ring may show.
    EXPECT_EQ (focusPixels (picker.createComponentSnapshot (picker.getLocalBounds()), ring), 0);

    picker.grabKeyboardFocus();
    ASSERT_TRUE (picker.hasKeyboardFocus (false));
    auto snapshot = picker.createComponentSnapshot (picker.getLocalBounds());
    // A knob 40 pixels wide would need over 80 ring pixels, more than any single side could give.
    EXPECT_GT (focusPixels (snapshot, ring), 2 * knob.getWidth()) << "a ring all round the knob";
    EXPECT_EQ (focusPixels (snapshot, knob.reduced (4)), 0) << "the knob itself stays visible";
    EXPECT_EQ (focusPixels (snapshot, elsewhereOnPicture), 0);

    // Focus moves to the button, and a fresh snapshot must show the ring gone.
    elsewhere.grabKeyboardFocus();
    EXPECT_EQ (focusPixels (picker.createComponentSnapshot (picker.getLocalBounds()), ring), 0);
    window.removeFromDesktop();
}
