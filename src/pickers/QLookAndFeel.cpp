/*
 * Draws the application's controls on top of JUCE's classic LookAndFeel_V2. Text buttons get a
 * gradient fill inside an outline whose corners square off where buttons connect. Labels, popup
 * menu items and button captions are laid out on each draw through drawFittedText. Tooltips are
 * sized and drawn from the same layoutTooltipText settings, and alerts get a sign fitted inside
 * their left column. The constructor loads two embedded faces and sets the combo box and editor
 * colours; getTypefaceForFont hands those faces out only when both of them loaded.
 */
#include "pickers/QLookAndFeel.h"

#include "pickers/BakedTypeface.h"

#include <BakedTypefaces.h>

namespace
{
// The colour every button's gradient fades to near its bottom edge, whatever the button's base
// colour.
const juce::Colour gradientEndColour { 0xff323232 };
const juce::Colour buttonOutlineColour { 0xff787878 };
// Stroke width of the focus ring; drawButtonBackground also derives the ring's inward offset from
// it.
constexpr float focusOutlineWidth = 2.5f;

// Margins of a tooltip's window around its text.
constexpr int tooltipHorizontalMargin = 14;
constexpr int tooltipVerticalMargin = 10;
// getTooltipSize and drawTooltip both reach these through layoutTooltipText, so changing one keeps
// a tooltip's window and its drawn text in step.
constexpr float tooltipFontHeight = 12.0f;
constexpr float tooltipMaxWidth = 400.0f;

// Null if the data holds no glyphs: the system's face is used then.
juce::Typeface::Ptr bakedTypeface (const unsigned char* data, size_t size)
{
    // The face is held by a reference-counted pointer. When it has no glyphs and nullptr is
    // returned, it is released on leaving here; otherwise the returned Ptr shares it.
    juce::ReferenceCountedObjectPtr<BakedTypeface> face (new BakedTypeface (data, size));
    return face->hasGlyphs() ? juce::Typeface::Ptr (face.get()) : nullptr;
}
} // namespace

// Shared by the combo box and text editor outlines set in the constructor and by the focus ring in
// drawButtonBackground.
const juce::Colour QLookAndFeel::focusColour { 0xff1a8cff };

// Either face may come out null (see bakedTypeface); getTypefaceForFont checks both before using
// them.
QLookAndFeel::QLookAndFeel()
    : regularTypeface (bakedTypeface (BakedTypefaces::robotoCondensedRegular, BakedTypefaces::robotoCondensedRegularSize)),
      boldTypeface (bakedTypeface (BakedTypefaces::robotoCondensedBold, BakedTypefaces::robotoCondensedBoldSize))
{
    // These are defaults for every component drawn with this look; a colour set on the component
    // itself still takes precedence.
    setColour (juce::ComboBox::outlineColourId, juce::Colour (0xff959595));
    setColour (juce::ComboBox::buttonColourId, juce::Colour (0xffd7d7d7));
    setColour (juce::ComboBox::arrowColourId, juce::Colour (0xff595959));
    setColour (juce::ComboBox::focusedOutlineColourId, focusColour);
    setColour (juce::TextEditor::focusedOutlineColourId, focusColour);
}

QLookAndFeel::~QLookAndFeel() = default;

// The colours are set on the button itself, so they override this look's defaults. The same text
// colour is used for both states, so the caption does not change when the button is toggled.
void QLookAndFeel::colourCommandButton (juce::TextButton& button)
{
    const juce::Colour text { 0xfff0f0f0 };
    button.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff8d99a0));
    button.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff535a5e));
    button.setColour (juce::TextButton::textColourOnId, text);
    button.setColour (juce::TextButton::textColourOffId, text);
}

juce::Typeface::Ptr QLookAndFeel::getTypefaceForFont (const juce::Font& font)
{
    // The default sans-serif face is ours, the same on every desktop; a
    // font asked for by name keeps it.
    if (font.getTypefaceName() == juce::Font::getDefaultSansSerifFontName() && regularTypeface != nullptr && boldTypeface != nullptr)
        return font.isBold() ? boldTypeface : regularTypeface;

    // Any other typeface name, and the default name when either embedded face failed to load,
    // falls back to the classic lookup.
    return LookAndFeel_V2::getTypefaceForFont (font);
}

// Walks clockwise from the top-left corner. For each rounded corner, a straight line runs to where
// its arc starts, then a quarter arc is joined to the current sub-path. Example: x=0, y=0, w=100,
// h=40, cornerSize=12 with only the top-left corner rounded. The path starts at (0,12), arcs
// inside the box 0,0,24,24 from 1.5π to 2π and ends at (12,0), then runs to (100,0), (100,40) and
// (0,40) and closes.
void QLookAndFeel::buildButtonOutline (juce::Path& path, float x, float y, float w, float h, float cornerSize, bool roundTopLeft,
                                       bool roundTopRight, bool roundBottomLeft, bool roundBottomRight)
{
    // Arcs are measured clockwise from twelve o'clock and continue the
    // current sub-path.
    const auto diameter = 2.0f * cornerSize;
    constexpr auto pi = juce::MathConstants<float>::pi;

    if (roundTopLeft)
    {
        path.startNewSubPath (x, y + cornerSize);
        path.addArc (x, y, diameter, diameter, 1.5f * pi, 2.0f * pi);
    }
    else
    {
        path.startNewSubPath (x, y);
    }

    if (roundTopRight)
    {
        path.lineTo (x + w - cornerSize, y);
        path.addArc (x + w - diameter, y, diameter, diameter, 0.0f, 0.5f * pi);
    }
    else
    {
        path.lineTo (x + w, y);
    }

    if (roundBottomRight)
    {
        path.lineTo (x + w, y + h - cornerSize);
        path.addArc (x + w - diameter, y + h - diameter, diameter, diameter, 0.5f * pi, pi);
    }
    else
    {
        path.lineTo (x + w, y + h);
    }

    if (roundBottomLeft)
    {
        path.lineTo (x + cornerSize, y + h);
        path.addArc (x, y + h - diameter, diameter, diameter, pi, 1.5f * pi);
    }
    else
    {
        path.lineTo (x, y + h);
    }

    path.closeSubPath();
}

juce::Path QLookAndFeel::buttonOutline (const juce::Button& button)
{
    const auto width = (float) button.getWidth();
    const auto height = (float) button.getHeight();
    // The corner radius is 30% of the smaller side: a 100 x 24 button gets 7.2.
    const auto cornerSize = juce::jmin (0.3f * width, 0.3f * height);

    const auto left = button.isConnectedOnLeft();
    const auto right = button.isConnectedOnRight();
    const auto top = button.isConnectedOnTop();
    const auto bottom = button.isConnectedOnBottom();

    // A free edge sits half a pixel in, so the 1-pixel stroke covers whole pixels; a connected
    // edge sits only 0.1 in, nearly flush with its neighbour.
    const auto indent = [] (bool connected) { return connected ? 0.1f : 0.5f; };
    const auto leftIndent = indent (left);
    const auto rightIndent = indent (right);
    const auto topIndent = indent (top);
    const auto bottomIndent = indent (bottom);

    juce::Path outline;
    // A corner is rounded only when neither of its two edges is connected. A button connected on
    // its left therefore gets square top-left and bottom-left corners.
    buildButtonOutline (outline, leftIndent, topIndent, width - leftIndent - rightIndent, height - topIndent - bottomIndent, cornerSize,
                        ! (left || top), ! (right || top), ! (left || bottom), ! (right || bottom));
    return outline;
}

juce::Colour QLookAndFeel::hoverColour (juce::Colour base)
{
    // A bright base is darkened by 0.1 and a dark one brightened by 0.3. Alpha then moves by 0.2:
    // an opaque base ends at alpha 0.8, and a fully transparent one ends at 0.2.
    const auto shaded = base.getBrightness() > 0.5f ? base.darker (0.1f) : base.brighter (0.3f);
    const auto alpha = shaded.getFloatAlpha();
    return shaded.withAlpha (alpha > 0.5f ? alpha - 0.2f : alpha + 0.2f);
}

void QLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& /*backgroundColour*/,
                                         bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    // A pressed button takes the 'on' colour like a toggled one; the colour
    // passed in follows only the toggle state, so it is not used.
    auto base = button.findColour (button.getToggleState() || shouldDrawButtonAsDown ? juce::TextButton::buttonOnColourId
                                                                                     : juce::TextButton::buttonColourId);
    if (shouldDrawButtonAsHighlighted)
        base = hoverColour (base);

    const auto outline = buttonOutline (button);

    // The gradient runs from the base colour at the top to gradientEndColour 4 pixels above the
    // bottom; the rows below that take the end colour.
    g.setGradientFill (juce::ColourGradient (base, 0.0f, 0.0f, gradientEndColour, 0.0f, (float) button.getHeight() - 4.0f, false));
    g.fillPath (outline);

    g.setColour (buttonOutlineColour);
    // Stroked after the fill, so the grey edge sits on top of the gradient.
    g.strokePath (outline, juce::PathStrokeType (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));

    // Space or Return presses the focused button: it says so with a line
    // inside its edge, where nothing else of the window is covered.
    if (button.hasKeyboardFocus (false))
    {
        const auto bounds = outline.getBounds();
        // The ring is the same outline scaled about its centre. With width 2.5 the inset is 1.75
        // on each side: a 100 x 30 outline is scaled by 96.5/100 and 26.5/30, which keeps the
        // 2.5-wide stroke inside the grey edge.
        const auto inset = 0.5f * focusOutlineWidth + 0.5f;
        const auto inside = juce::AffineTransform::scale ((bounds.getWidth() - 2.0f * inset) / bounds.getWidth(),
                                                          (bounds.getHeight() - 2.0f * inset) / bounds.getHeight(), bounds.getCentreX(),
                                                          bounds.getCentreY());
        g.setColour (focusColour);
        g.strokePath (outline, juce::PathStrokeType (focusOutlineWidth), inside);
    }
}

void QLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool /*shouldDrawButtonAsHighlighted*/,
                                   bool /*shouldDrawButtonAsDown*/)
{
    const auto font = getTextButtonFont (button, button.getHeight()).boldened();
    g.setFont (font);

    // Not dimmed when the button is disabled.
    g.setColour (button.findColour (button.getToggleState() ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId));

    // The vertical margin is 30% of the height, at most 4 pixels: a 10-pixel button gets 3. The
    // side margin is half of 60% of the font height, rounded and then halved in integers: a
    // 15-pixel font gives 9 / 2 = 4.
    const auto yIndent = juce::jmin (4, button.proportionOfHeight (0.3f));
    const auto sideIndent = juce::roundToInt (font.getHeight() * 0.6f) / 2;

    // Allows up to two lines, and the text may be squeezed to 70% of its width before it no longer
    // fits.
    drawFittedText (g, button.getButtonText(), { sideIndent, yIndent, button.getWidth() - 2 * sideIndent, button.getHeight() - 2 * yIndent },
                    juce::Justification::centred, 2, 0.7f);
}

void QLookAndFeel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    g.fillAll (label.findColour (juce::Label::backgroundColourId));

    // A disabled label draws its text and outline at half alpha. While the label is being edited,
    // its text is left to the editor and only the rectangle is drawn.
    const auto alpha = label.isEnabled() ? 1.0f : 0.5f;
    if (! label.isBeingEdited())
    {
        const auto font = getLabelFont (label);
        g.setColour (label.findColour (juce::Label::textColourId).withMultipliedAlpha (alpha));
        g.setFont (font);

        const auto textArea = getLabelBorderSize (label).subtractedFrom (label.getLocalBounds());
        // Allows as many lines as fit at the font's height, at least one: a 40-pixel area with a
        // 15-pixel font allows 2.
        drawFittedText (g, label.getText(), textArea, label.getJustificationType(),
                        juce::jmax (1, (int) ((float) textArea.getHeight() / font.getHeight())), label.getMinimumHorizontalScale());

        g.setColour (label.findColour (juce::Label::outlineColourId).withMultipliedAlpha (alpha));
    }
    else if (label.isEnabled())
    {
        g.setColour (label.findColour (juce::Label::outlineColourId));
    }

    g.drawRect (label.getLocalBounds());
}

void QLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                                      bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                                      const juce::String& shortcutKeyText, const juce::Drawable* icon, const juce::Colour* textColour)
{
    // All but the text, which goes where the classic look puts it: past the
    // column of the tick, clear of a submenu's arrow.
    LookAndFeel_V2::drawPopupMenuItem (g, area, isSeparator, isActive, isHighlighted, isTicked, hasSubMenu, {}, shortcutKeyText, icon,
                                       textColour);
    // A separator needs nothing beyond what the classic look drew.
    if (isSeparator)
        return;

    auto textArea = area.reduced (1);
    // The tick column is 5/4 of the row's height. A 24-pixel row is 22 after the 1-pixel
    // reduction, so it loses 27 pixels on the left.
    textArea.removeFromLeft (textArea.getHeight() * 5 / 4);
    if (hasSubMenu)
        textArea.removeFromRight ((int) (0.6f * getPopupMenuFont().getAscent()));
    textArea.removeFromRight (3);

    auto font = getPopupMenuFont();
    // The font is capped so that the row is at least 1.3 times its height: a 20-pixel row allows
    // about 15.4.
    font.setHeight (juce::jmin (font.getHeight(), (float) area.getHeight() / 1.3f));
    g.setFont (font);
    g.setColour (isHighlighted ? findColour (juce::PopupMenu::highlightedTextColourId)
                               : (textColour != nullptr ? *textColour : findColour (juce::PopupMenu::textColourId)));
    // Set after the colour, so an inactive item's text is drawn at 30% opacity whether or not it
    // is highlighted.
    if (! isActive)
        g.setOpacity (0.3f);
    drawFittedText (g, text, textArea, juce::Justification::centredLeft, 1, 0.0f);
}

void QLookAndFeel::drawFittedText (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area, juce::Justification justification,
                                   int maximumNumberOfLines, float minimumHorizontalScale)
{
    // Empty text, an empty area or an area outside the clip returns before any layout is built.
    // The arrangement is local, so nothing is kept after the call.
    if (text.isEmpty() || area.isEmpty() || ! g.clipRegionIntersects (area))
        return;

    juce::GlyphArrangement arrangement;
    arrangement.addFittedText (g.getCurrentFont(), text, (float) area.getX(), (float) area.getY(), (float) area.getWidth(),
                               (float) area.getHeight(), justification, maximumNumberOfLines, minimumHorizontalScale);
    arrangement.draw (g);
}

juce::TextLayout QLookAndFeel::layoutTooltipText (const juce::String& text, juce::Colour colour)
{
    juce::AttributedString attributed;
    attributed.setJustification (juce::Justification::left);
    attributed.append (text, juce::Font (tooltipFontHeight), colour);

    juce::TextLayout layout;
    // Balanced lines: a text too long for 400 pixels is broken into lines of similar width rather
    // than a full line and a short remainder.
    layout.createLayoutWithBalancedLineLengths (attributed, tooltipMaxWidth);
    return layout;
}

void QLookAndFeel::getTooltipSize (const juce::String& tipText, int& width, int& height)
{
    const auto layout = layoutTooltipText (tipText);
    // The sizes are truncated to int: a 123.7 x 14.2 layout gives a 137 x 24 window.
    width = (int) (layout.getWidth() + (float) tooltipHorizontalMargin);
    height = (int) (layout.getHeight() + (float) tooltipVerticalMargin);
}

juce::Rectangle<int> QLookAndFeel::getTooltipBounds (const juce::String& tipText, juce::Point<int> screenPos,
                                                     juce::Rectangle<int> parentArea)
{
    int width = 0, height = 0;
    getTooltipSize (tipText, width, height);

    // Beside the pointer, on the side of the screen with more room.
    const auto x = screenPos.x > parentArea.getCentreX() ? screenPos.x - (width + 12) : screenPos.x + 24;
    const auto y = screenPos.y > parentArea.getCentreY() ? screenPos.y - (height + 6) : screenPos.y + 6;

    // A box that would overhang the parent area is moved back inside it.
    return juce::Rectangle<int> (x, y, width, height).constrainedWithin (parentArea);
}

void QLookAndFeel::drawTooltip (juce::Graphics& g, const juce::String& text, int width, int height)
{
    const juce::Rectangle<float> area ((float) width, (float) height);

    g.fillAll (findColour (juce::TooltipWindow::backgroundColourId));
    g.setColour (findColour (juce::TooltipWindow::outlineColourId));
    g.drawRect (0, 0, width, height, 1);

    const auto layout = layoutTooltipText (text, findColour (juce::TooltipWindow::textColourId));
    // The layout is centred in the window, so the margins added by getTooltipSize are split evenly
    // on both sides.
    layout.draw (g, area.withSizeKeepingCentre (layout.getWidth(), layout.getHeight()));
}

juce::Path QLookAndFeel::alertIcon (juce::MessageBoxIconType type, juce::Rectangle<int> textArea, int alertHeight)
{
    juce::Path icon;
    if (type == juce::MessageBoxIconType::NoIcon)
        return icon;

    // The framework's own look draws the sign larger than its column and
    // partly beyond the box's top left corner: here it fits in both.
    constexpr int margin = 8;
    // The sign is square. Its side is the smallest of three values: the column minus the margin,
    // the alert's height less twice the text area's top, and the text area's height; it never goes
    // below zero. Example: a text area at y=20 and 60 high in a 200-high alert gives min(72, 160,
    // 60) = 60.
    const int size = juce::jmax (0, juce::jmin (alertIconColumn - margin, alertHeight - 2 * textArea.getY(), textArea.getHeight()));
    const auto area = juce::Rectangle<int> (textArea.getX(), textArea.getY(), size, size).toFloat();
    if (area.isEmpty())
        return icon;

    juce::Path sign;
    char character = '?';
    if (type == juce::MessageBoxIconType::WarningIcon)
    {
        character = '!';
        sign.addTriangle (area.getCentreX(), area.getY(), area.getRight(), area.getBottom(), area.getX(), area.getBottom());
        // Rounds the triangle's corners with a radius of 5.
        sign = sign.createPathWithRoundedCorners (5.0f);
    }
    else
    {
        character = type == juce::MessageBoxIconType::InfoIcon ? 'i' : '?';
        sign.addEllipse (area);
    }

    // The character is cut out of the sign, in its lower part for the triangle.
    const auto glyphArea = type == juce::MessageBoxIconType::WarningIcon ? area.withTrimmedTop (area.getHeight() * 0.3f).reduced (area.getWidth() * 0.25f, 2.0f)
                                                                          : area.reduced (area.getWidth() * 0.2f);
    juce::GlyphArrangement glyphs;
    glyphs.addFittedText (juce::Font (glyphArea.getHeight(), juce::Font::bold), juce::String::charToString ((juce::juce_wchar) character),
                          glyphArea.getX(), glyphArea.getY(), glyphArea.getWidth(), glyphArea.getHeight(), juce::Justification::centred, 1);
    // Appends the character's glyph outlines to the sign's path.
    glyphs.createPath (sign);

    // Even-odd filling turns the character's outline into a hole in the sign instead of filling
    // over it.
    sign.setUsingNonZeroWinding (false);
    return sign;
}

void QLookAndFeel::drawAlertBox (juce::Graphics& g, juce::AlertWindow& alert, const juce::Rectangle<int>& textArea, juce::TextLayout& textLayout)
{
    g.fillAll (alert.findColour (juce::AlertWindow::backgroundColourId));

    const auto type = alert.getAlertType();
    int iconSpaceUsed = 0;
    if (type != juce::MessageBoxIconType::NoIcon)
    {
        const auto colour = type == juce::MessageBoxIconType::WarningIcon ? juce::Colour (0x55ff5555)
                          : type == juce::MessageBoxIconType::InfoIcon    ? juce::Colour (0x605555ff)
                                                                          : juce::Colour (0x40b69900);
        g.setColour (colour);
        g.fillPath (alertIcon (type, textArea, alert.getHeight()));
        // The text moves right by the whole column whenever there is a sign, however small the
        // sign came out.
        iconSpaceUsed = alertIconColumn;
    }

    g.setColour (alert.findColour (juce::AlertWindow::textColourId));
    textLayout.draw (g, textArea.withTrimmedLeft (iconSpaceUsed).toFloat());

    g.setColour (alert.findColour (juce::AlertWindow::outlineColourId));
    // The outline is drawn last, over the sign and the text.
    g.drawRect (0, 0, alert.getWidth(), alert.getHeight());
}
