/*
 * Tests QLookAndFeel's static helpers for button outlines, hover colours, tooltip sizes and alert
 * signs, and checks its drawing of buttons, labels and popup menu items pixel by pixel. Labels and
 * menu items are drawn twice: once by LookAndFeel_V2, wrapped so that it uses QLookAndFeel's
 * typefaces, and once by QLookAndFeel. The two results must match exactly, so any drawing that
 * departs from the classic one shows up even though the fonts agree. Each look is detached from
 * its component before it goes out of scope.
 */
#include "pickers/QLookAndFeel.h"

#include <gtest/gtest.h>

namespace
{
// One flag per corner of an outline's bounds, set where the outline fills the point right next to
// that corner.
struct Corners
{
    bool topLeftSquare, topRightSquare, bottomLeftSquare, bottomRightSquare;
};

// A point this close to a corner of the outline's bounds lies inside the
// outline only when that corner is square.
Corners cornersOf (const juce::Path& outline)
{
    const auto b = outline.getBounds();
    // At 0.3 pixels in, the point lies inside a square corner but outside any rounded arc of a few
    // pixels' radius.
    constexpr float nearCorner = 0.3f;
    return { outline.contains (b.getX() + nearCorner, b.getY() + nearCorner),
             outline.contains (b.getRight() - nearCorner, b.getY() + nearCorner),
             outline.contains (b.getX() + nearCorner, b.getBottom() - nearCorner),
             outline.contains (b.getRight() - nearCorner, b.getBottom() - nearCorner) };
}
} // namespace

TEST (QLookAndFeelOutline, ConnectedEdgesAreNearlyFlushAndSquareTheirCorners)
{
    struct Case
    {
        const char* name;
        int connectedEdges;
        juce::Rectangle<float> bounds;
        Corners square;
    };

    using Edge = juce::Button::ConnectedEdgeFlags;
    // Free edges sit half a pixel inside the 100 x 40 button, and connected ones sit 0.1 from the
    // side. For example, "left" starts at x 0.1 with width 99.4 and ends at 99.5. Each connected
    // edge squares both corners it touches, so "top and right" leaves only the bottom left round.
    const Case cases[] = {
        { "free", 0, { 0.5f, 0.5f, 99.0f, 39.0f }, { false, false, false, false } },
        { "left", Edge::ConnectedOnLeft, { 0.1f, 0.5f, 99.4f, 39.0f }, { true, false, true, false } },
        { "top and right", Edge::ConnectedOnTop | Edge::ConnectedOnRight, { 0.5f, 0.1f, 99.4f, 39.4f }, { true, true, false, true } },
        { "all four",
          Edge::ConnectedOnLeft | Edge::ConnectedOnRight | Edge::ConnectedOnTop | Edge::ConnectedOnBottom,
          { 0.1f, 0.1f, 99.8f, 39.8f },
          { true, true, true, true } },
    };

    for (const auto& c : cases)
    {
        juce::TextButton button;
        button.setSize (100, 40);
        button.setConnectedEdges (c.connectedEdges);

        const auto outline = QLookAndFeel::buttonOutline (button);
        const auto bounds = outline.getBounds();
        EXPECT_NEAR (bounds.getX(), c.bounds.getX(), 1e-4f) << c.name;
        EXPECT_NEAR (bounds.getY(), c.bounds.getY(), 1e-4f) << c.name;
        EXPECT_NEAR (bounds.getWidth(), c.bounds.getWidth(), 1e-4f) << c.name;
        EXPECT_NEAR (bounds.getHeight(), c.bounds.getHeight(), 1e-4f) << c.name;

        const auto square = cornersOf (outline);
        EXPECT_EQ (square.topLeftSquare, c.square.topLeftSquare) << c.name;
        EXPECT_EQ (square.topRightSquare, c.square.topRightSquare) << c.name;
        EXPECT_EQ (square.bottomLeftSquare, c.square.bottomLeftSquare) << c.name;
        EXPECT_EQ (square.bottomRightSquare, c.square.bottomRightSquare) << c.name;
    }
}

TEST (QLookAndFeelOutline, RoundedCornersUseThreeTenthsOfTheShorterSide)
{
    juce::Path outline;
    // The radius of 12 is three tenths of the shorter side, 40.
    QLookAndFeel::buildButtonOutline (outline, 0.0f, 0.0f, 100.0f, 40.0f, 12.0f, true, true, true, true);

    // The arc of a 12-pixel corner passes 12 - 12 / sqrt 2 from both edges.
    constexpr float arcInset = 12.0f - 8.485f;
    // On the diagonal, 0.2 past the arc is inside and 0.2 before it is outside, so the arc itself
    // lies within that band.
    EXPECT_TRUE (outline.contains (arcInset + 0.2f, arcInset + 0.2f));
    EXPECT_FALSE (outline.contains (arcInset - 0.2f, arcInset - 0.2f));
    // At x 12.5 the arc has ended, so even 0.2 below the top edge is inside.
    EXPECT_TRUE (outline.contains (12.5f, 0.2f)) << "straight edge after the arc";
}

TEST (QLookAndFeelHover, LightColoursDarkenDarkOnesBrightenAndBothTurnTranslucent)
{
    // The 0x80 and 0x7f greys sit either side of brightness 0.5 and pick opposite directions. The
    // two 0x303030 cases differ only in alpha but get the same RGB, so the colour shift does not
    // depend on alpha.
    const std::pair<juce::uint32, juce::uint32> cases[] = {
        { 0xffd0d0d0, 0xccbdbdbd },                             // brightness above 0.5: darker by 0.1
        { 0xff808080, 0xcc747474 },                             // just above 0.5
        { 0xff7f7f7f, 0xcc9c9c9c },                             // just below: brighter by 0.3
        { 0xff303030, 0xcc5f5f5f }, { 0x40303030, 0x735f5f5f }, // translucent colours become more opaque
    };

    // The whole ARGB value is compared, so alpha and every channel must match exactly.
    for (const auto& [base, hovered] : cases)
        EXPECT_EQ (QLookAndFeel::hoverColour (juce::Colour (base)).getARGB(), hovered) << juce::String::toHexString ((int) base);
}

TEST (QLookAndFeelButtons, DisabledButtonsAreDrawnLikeEnabledOnes)
{
    QLookAndFeel lookAndFeel;
    juce::TextButton button ("Send to Keyboard");
    button.setLookAndFeel (&lookAndFeel);
    button.setSize (120, 24);

    const auto enabled = button.createComponentSnapshot (button.getLocalBounds());
    button.setEnabled (false);
    // The snapshot after disabling must match the enabled one pixel for pixel; any dimming would
    // show up in the count.
    const auto disabled = button.createComponentSnapshot (button.getLocalBounds());

    int differing = 0;
    for (int y = 0; y < enabled.getHeight(); ++y)
        for (int x = 0; x < enabled.getWidth(); ++x)
            differing += enabled.getPixelAt (x, y) == disabled.getPixelAt (x, y) ? 0 : 1;

    EXPECT_EQ (differing, 0);
    // Detached here, before the look and feel declared above it is destroyed.
    button.setLookAndFeel (nullptr);
}

namespace
{
// The classic look, but with the look's typeface: the texts JUCE would
// draw, through its own cache of laid-out texts.
class ClassicLook final : public juce::LookAndFeel_V2
{
public:
    // Only the typeface is borrowed; the layout and drawing stay LookAndFeel_V2's, so a mismatch
    // points at QLookAndFeel's own drawing.
    juce::Typeface::Ptr getTypefaceForFont (const juce::Font& font) override { return ours.getTypefaceForFont (font); }

private:
    QLookAndFeel ours;
};
} // namespace

TEST (QLookAndFeelLabels, AreDrawnAsTheClassicLookDrawsThem)
{
    struct Case
    {
        const char* text;
        juce::Justification justification;
        int width, height;
        bool enabled;
        float minimumHorizontalScale;
    };
    // Cases cover text too wide for its label, either squeezed or wrapped onto two lines, a
    // disabled label and an empty one.
    const Case cases[] = {
        { "Channel", juce::Justification::centredLeft, 80, 20, true, 0.0f },
        { "Sustain Pedal", juce::Justification::centred, 50, 20, true, 0.7f },   // squeezed to fit
        { "Aftertouch Curve", juce::Justification::centredRight, 40, 40, false, 1.0f }, // two lines, dimmed
        { "", juce::Justification::centred, 60, 20, true, 0.0f },
    };

    QLookAndFeel ours;
    ClassicLook classic;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        juce::Label label ({}, c.text);
        label.setJustificationType (c.justification);
        label.setMinimumHorizontalScale (c.minimumHorizontalScale);
        // With an outline colour, even the empty label draws something, which the inked count
        // relies on.
        label.setColour (juce::Label::outlineColourId, juce::Colours::grey);
        label.setEnabled (c.enabled);
        label.setSize (c.width, c.height);

        label.setLookAndFeel (&classic);
        // Snapshots at scale 2 expose differences that would round away at scale 1.
        const auto expected = label.createComponentSnapshot (label.getLocalBounds(), true, 2.0f);
        label.setLookAndFeel (&ours);
        const auto drawn = label.createComponentSnapshot (label.getLocalBounds(), true, 2.0f);
        label.setLookAndFeel (nullptr);

        int differing = 0, inked = 0;
        for (int y = 0; y < drawn.getHeight(); ++y)
            for (int x = 0; x < drawn.getWidth(); ++x)
            {
                differing += drawn.getPixelAt (x, y) == expected.getPixelAt (x, y) ? 0 : 1;
                inked += drawn.getPixelAt (x, y).getAlpha() > 0 ? 1 : 0;
            }
        EXPECT_EQ (differing, 0);
        EXPECT_GT (inked, 0); // the outline at least
    }
}

TEST (QLookAndFeelLists, ItemsAreDrawnAsTheClassicLookDrawsThem)
{
    struct Case
    {
        const char* what;
        bool active, highlighted, ticked, hasSubMenu;
        const char* shortcut;
        int height;
    };
    // The last case uses a 13-pixel row, shorter than the others.
    const Case cases[] = {
        { "plain", true, false, false, false, "", 22 },
        { "highlighted and ticked", true, true, true, false, "", 22 },
        { "greyed, with a submenu", false, false, false, true, "", 22 },
        { "with a shortcut, in a short row", true, false, true, false, "Ctrl+=", 13 },
    };

    QLookAndFeel ours;
    ClassicLook classic;
    const juce::Colour red (juce::Colours::red);
    for (const auto& c : cases)
        for (const auto* colour : { (const juce::Colour*) nullptr, &red })
        {
            SCOPED_TRACE (juce::String (c.what) + (colour != nullptr ? ", in red" : ""));
            const juce::Rectangle<int> area (0, 0, 200, c.height);
            // Both images start cleared to transparent, so only what each look draws can differ.
            juce::Image expected (juce::Image::ARGB, 200, c.height, true), drawn (juce::Image::ARGB, 200, c.height, true);
            for (auto [look, image] : { std::pair<juce::LookAndFeel*, juce::Image*> { &classic, &expected }, { &ours, &drawn } })
            {
                juce::Graphics g (*image);
                // The first flag is JUCE's separator flag, kept false, and no icon is given.
                look->drawPopupMenuItem (g, area, false, c.active, c.highlighted, c.ticked, c.hasSubMenu, "7 - Channel Volume",
                                         c.shortcut, nullptr, colour);
            }

            int differing = 0;
            for (int y = 0; y < drawn.getHeight(); ++y)
                for (int x = 0; x < drawn.getWidth(); ++x)
                    differing += drawn.getPixelAt (x, y) == expected.getPixelAt (x, y) ? 0 : 1;
            EXPECT_EQ (differing, 0);
        }
}

TEST (QLookAndFeelTooltip, WindowIsTheTextPlusFourteenByTenPixels)
{
    QLookAndFeel lookAndFeel;
    const juce::Rectangle<int> screen { 0, 0, 1920, 1080 };
    const juce::Font tooltipFont (12.0f);

    const juce::String shortTip ("Knob #1 - Volume");
    const auto shortBounds = lookAndFeel.getTooltipBounds (shortTip, { 100, 100 }, screen);
    // The 1-pixel tolerance allows for the fractional text width being rounded to whole pixels.
    EXPECT_NEAR (shortBounds.getWidth(), tooltipFont.getStringWidthFloat (shortTip) + 14.0f, 1.0f);
    EXPECT_NEAR (shortBounds.getHeight(), tooltipFont.getHeight() + 10.0f, 1.0f);

    // Long tips wrap at 400 pixels into lines of balanced length.
    const auto longTip = juce::String::repeatedString ("Activate Pad Shift Mode (1-8 / 9-16) ", 8);
    const auto longBounds = lookAndFeel.getTooltipBounds (longTip, { 100, 100 }, screen);
    EXPECT_LE (longBounds.getWidth(), 400 + 14);
    // Eight repeats cannot fit in one or two lines of 400 pixels, so at least three lines of
    // height are expected.
    EXPECT_GE (longBounds.getHeight(), 3 * (int) tooltipFont.getHeight() + 10);

    int width = 0, height = 0;
    // The static size must equal the size of the placed bounds, since a tip shown at 100, 100 on a
    // 1920 x 1080 screen has room on every side.
    QLookAndFeel::getTooltipSize (longTip, width, height);
    EXPECT_EQ (longBounds.getWidth(), width);
    EXPECT_EQ (longBounds.getHeight(), height);
}

// An alert's sign lies whole inside the box and in the column beside the
// text, however small or large the alert.
TEST (QLookAndFeelAlert, TheSignIsDrawnWholeInsideTheBoxBesideTheText)
{
    using Type = juce::MessageBoxIconType;
    // Each sign type is tried over four alert sizes, including a box only 60 pixels tall.
    for (const auto type : { Type::WarningIcon, Type::InfoIcon, Type::QuestionIcon })
        for (const auto& [width, height] : { std::pair { 350, 110 }, { 350, 60 }, { 600, 300 }, { 420, 160 } })
        {
            SCOPED_TRACE (std::to_string ((int) type) + " in " + std::to_string (width) + " x " + std::to_string (height));
            // The text area is inset 10 pixels at the left, top and right, and reaches the bottom
            // of the box.
            const juce::Rectangle<int> textArea (10, 10, width - 20, height - 10);
            const auto icon = QLookAndFeel::alertIcon (type, textArea, height).getBounds();
            EXPECT_FALSE (icon.isEmpty());
            EXPECT_GE (icon.getX(), 0.0f);
            EXPECT_GE (icon.getY(), 0.0f);
            EXPECT_LE (icon.getBottom(), (float) height);
            // The sign must end within the column that starts at the text area's left edge.
            EXPECT_LE (icon.getRight(), (float) (textArea.getX() + QLookAndFeel::alertIconColumn));
        }
    // With no sign type, the path is empty.
    EXPECT_TRUE (QLookAndFeel::alertIcon (Type::NoIcon, { 10, 10, 330, 100 }, 110).isEmpty());
}
