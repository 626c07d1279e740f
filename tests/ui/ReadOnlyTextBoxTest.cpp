/*
 * Checks that ReadOnlyTextBox draws exactly as a read-only TextEditor with no caret or scrollbars,
 * copies its text only on the command-C key, keeps a clicked selection only while focused and
 * unchanged, and outlines itself in QLookAndFeel's focus colour. Tests that need a real window
 * skip when there is no primary display and build it with BoxOnScreen. compare measures how far
 * two snapshots differ, pixel by pixel.
 */
#include "ui/ReadOnlyTextBox.h"
#include "pickers/QLookAndFeel.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

namespace
{
// The box showing a revision in a window of its own, with a button beside it
// to take the focus away; it needs a display.
struct BoxOnScreen
{
    // A null look leaves the window on the default one. The window goes on the desktop so that
    // keyboard focus can really move between the box and the button.
    explicit BoxOnScreen (juce::LookAndFeel* lookAndFeel = nullptr)
    {
        window.setLookAndFeel (lookAndFeel);
        window.addAndMakeVisible (box);
        window.addAndMakeVisible (elsewhere);
        box.setBounds (0, 0, 133, 24);
        elsewhere.setBounds (0, 30, 80, 24);
        window.setBounds (100, 100, 200, 60);
        window.addToDesktop (0);
        window.setVisible (true);
        box.setText ("1.0.3.0");
    }

    // Detaches the look before the window goes. A look passed in must outlive the screen, as in
    // the focus test, which declares it first.
    ~BoxOnScreen() { window.setLookAndFeel (nullptr); }

    juce::Component window;
    ReadOnlyTextBox box { "firmware revision" };
    juce::TextButton elsewhere { "elsewhere" };
};

// Pixels that differ between two pictures of the same size, and the largest
// difference in any channel.
struct Difference
{
    int pixels = 0;
    int largest = 0;
};

// Both images must be the same size, since b is read at a's coordinates. Channels are compared
// premultiplied, so a pixel that differs only by 3 in alpha counts once, with largest 3.
Difference compare (const juce::Image& a, const juce::Image& b)
{
    Difference d;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = a.getPixelAt (x, y).getPixelARGB();
            const auto q = b.getPixelAt (x, y).getPixelARGB();
            const int largest = juce::jmax (std::abs (p.getRed() - q.getRed()), std::abs (p.getGreen() - q.getGreen()),
                                            std::abs (p.getBlue() - q.getBlue()), std::abs (p.getAlpha() - q.getAlpha()));
            d.pixels += largest > 0 ? 1 : 0;
            d.largest = juce::jmax (d.largest, largest);
        }
    return d;
}
} // namespace

// The box replaces the panel's read-only TextEditors: it must look as they did.
TEST (ReadOnlyTextBox, LooksAsAReadOnlyTextEditor)
{
    struct Case
    {
        const char* text;
        // Only an opaque or tinted background is set on both components; transparent keeps the
        // look's default.
        juce::Colour background; // transparent: the look's own
    };
    const Case cases[] = {
        { "<Click a Control>", juce::Colour (0x60ff8080) },
        { "1 - Volume", juce::Colour (0x60ff8080) },
        { "Not detected yet", juce::Colours::transparentBlack },
        { "OV49 1.0.3.0", juce::Colours::transparentBlack },
        { "", juce::Colours::transparentBlack },
    };

    // As in the editor, whose look gives every text its typeface.
    QLookAndFeel lookAndFeel;
    // Set as the default as well, so that anything created without an explicit look also gets its
    // typefaces. It is reset at the end because lookAndFeel dies with this scope.
    juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);
    for (const auto& c : cases)
    {
        juce::TextEditor editor;
        editor.setReadOnly (true);
        editor.setScrollbarsShown (false);
        editor.setCaretVisible (false);
        ReadOnlyTextBox box ("box");
        // Both components get the same look, size and background, so any pixel difference comes
        // from the box's own drawing.
        for (juce::Component* component : { (juce::Component*) &editor, (juce::Component*) &box })
        {
            component->setLookAndFeel (&lookAndFeel);
            component->setSize (177, 24);
            if (! c.background.isTransparent())
                component->setColour (juce::TextEditor::backgroundColourId, c.background);
        }
        editor.setText (c.text);
        box.setText (c.text);

        const auto asEditor = editor.createComponentSnapshot (editor.getLocalBounds());
        const auto asBox = box.createComponentSnapshot (box.getLocalBounds());
        const auto difference = compare (asEditor, asBox);
        EXPECT_EQ (difference.pixels, 0) << c.text << ": largest difference " << difference.largest;

        // Clearing the text must change the picture. This proves the text was drawn at all, rather
        // than both snapshots matching because neither shows anything. The empty case has nothing
        // to compare.
        box.setText ({});
        if (juce::String (c.text).isNotEmpty())
        {
            EXPECT_GT (compare (asBox, box.createComponentSnapshot (box.getLocalBounds())).pixels, 0) << c.text << ": the text is drawn";
        }

        editor.setLookAndFeel (nullptr);
        box.setLookAndFeel (nullptr);
    }
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
}

TEST (ReadOnlyTextBox, CopiesItsTextWithTheCopyKeyAndLeavesOtherKeysToTheWindow)
{
    ReadOnlyTextBox box ("firmware revision");
    box.setText ("1.0.3.0");
    // A different clipboard text first, so that a copy that does nothing would be seen.
    juce::SystemClipboard::copyTextToClipboard ("something else");

    const auto command = juce::ModifierKeys::commandModifier;
    // A false return means the key is not consumed and passes on to the window.
    EXPECT_FALSE (box.keyPressed (juce::KeyPress ('z', command, 0))) << "undo belongs to the panel";
    EXPECT_FALSE (box.keyPressed (juce::KeyPress ('x', 0, 'x')));
    EXPECT_EQ (box.getText(), "1.0.3.0");

    EXPECT_TRUE (box.keyPressed (juce::KeyPress ('c', command, 0)));
    EXPECT_EQ (juce::SystemClipboard::getTextFromClipboard(), "1.0.3.0");

    box.setText ({});
    // On an empty box the copy key is still consumed, but the earlier clipboard text stays.
    EXPECT_TRUE (box.keyPressed (juce::KeyPress ('c', command, 0)));
    EXPECT_EQ (juce::SystemClipboard::getTextFromClipboard(), "1.0.3.0") << "an empty box leaves the clipboard alone";
}

TEST (ReadOnlyTextBox, AClickSelectsTheTextUntilTheFocusMovesOnOrTheTextChanges)
{
    if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
        GTEST_SKIP() << "needs a display";

    BoxOnScreen screen;
    auto& box = screen.box;

    const auto mouse = juce::Desktop::getInstance().getMainMouseSource();
    const auto now = juce::Time::getCurrentTime();
    // A synthetic single click at (10, 10), with the box as both source and target.
    const juce::MouseEvent click (mouse, { 10.0f, 10.0f }, {}, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &box, &box, now, { 10.0f, 10.0f }, now, 1,
                                  false);
    box.mouseDown (click);
    EXPECT_TRUE (box.isTextSelected());
    EXPECT_TRUE (box.hasKeyboardFocus (false));

    screen.elsewhere.grabKeyboardFocus();
    // Runs any posted messages, so the check sees the box after the focus has moved.
    flushMessageLoop();
    EXPECT_FALSE (box.isTextSelected());

    box.mouseDown (click);
    // Changing the text drops the selection even though the box still has the focus.
    box.setText ("Disconnected");
    EXPECT_FALSE (box.isTextSelected()) << "what was selected is gone";
}

TEST (ReadOnlyTextBox, TheFocusedBoxIsOutlinedInTheFocusColour)
{
    if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
        GTEST_SKIP() << "needs a display";

    QLookAndFeel lookAndFeel;
    BoxOnScreen screen (&lookAndFeel);
    auto& box = screen.box;

    const auto focusColour = QLookAndFeel::focusColour;
    const auto edgeIsFocusColour = [&]
    {
        const auto snapshot = box.createComponentSnapshot (box.getLocalBounds());
        // The middle of the top edge and of the left edge of the 133 by 24 box.
        return snapshot.getPixelAt (60, 0) == focusColour && snapshot.getPixelAt (0, 12) == focusColour;
    };

    EXPECT_FALSE (edgeIsFocusColour());
    box.grabKeyboardFocus();
    // Stops here if focus was not taken, as the outline checks would then mean nothing.
    ASSERT_TRUE (box.hasKeyboardFocus (false));
    EXPECT_TRUE (edgeIsFocusColour());
    screen.elsewhere.grabKeyboardFocus();
    EXPECT_FALSE (edgeIsFocusColour());
}
