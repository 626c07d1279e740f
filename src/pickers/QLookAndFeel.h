#pragma once

#include "JuceIncludes.h"

// The application's look: the classic light JUCE look with its own text
// buttons (a dark gradient under a grey outline, bold text) and tooltips
// (small plain text in a snug box), grey combo boxes, and one condensed
// typeface, embedded, so that every text fits the window's fixed layout.
class QLookAndFeel : public juce::LookAndFeel_V2
{
public:
    QLookAndFeel();
    ~QLookAndFeel() override;

    juce::Typeface::Ptr getTypefaceForFont (const juce::Font&) override;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour, bool shouldDrawButtonAsHighlighted,
                               bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    // The classic label and list item, their texts laid out as
    // drawFittedText below does.
    void drawLabel (juce::Graphics&, juce::Label&) override;
    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area, bool isSeparator, bool isActive, bool isHighlighted,
                            bool isTicked, bool hasSubMenu, const juce::String& text, const juce::String& shortcutKeyText,
                            const juce::Drawable* icon, const juce::Colour* textColour) override;

    // Graphics::drawFittedText, but laid out for this drawing only. JUCE's
    // own keeps every text it lays out, up to 128 of each kind and each with
    // room for 128 glyphs, about 5 kB a text for as long as the editor runs:
    // 0.65 MB more once the list of controller numbers has been opened. This
    // window's texts are short, change rarely and are laid out again in
    // microseconds.
    static void drawFittedText (juce::Graphics&, const juce::String& text, juce::Rectangle<int> area, juce::Justification,
                                int maximumNumberOfLines, float minimumHorizontalScale);

    // An alert with its sign drawn whole inside the box, beside the text.
    void drawAlertBox (juce::Graphics&, juce::AlertWindow&, const juce::Rectangle<int>& textArea, juce::TextLayout&) override;

    // The sign of an alert whose text area (in the alert's own coordinates)
    // is textArea: a triangle holding "!" for a warning, a circle holding
    // "i" or "?" otherwise, in the column the alert leaves beside its text;
    // empty for none.
    static juce::Path alertIcon (juce::MessageBoxIconType type, juce::Rectangle<int> textArea, int alertHeight);
    // How wide the column is that an alert leaves for its sign.
    static constexpr int alertIconColumn = 80;

    juce::Rectangle<int> getTooltipBounds (const juce::String& tipText, juce::Point<int> screenPos,
                                           juce::Rectangle<int> parentArea) override;
    void drawTooltip (juce::Graphics&, const juce::String& text, int width, int height) override;

    // The size of a tooltip's window: its laid-out text with a margin.
    static void getTooltipSize (const juce::String& tipText, int& width, int& height);

    // A tooltip's text: plain 12-point, at most 400 pixels wide, lines balanced.
    static juce::TextLayout layoutTooltipText (const juce::String& text, juce::Colour colour = juce::Colours::black);

    // Appends a rectangle to path, rounding only the corners asked for.
    static void buildButtonOutline (juce::Path& path, float x, float y, float w, float h, float cornerSize, bool roundTopLeft,
                                    bool roundTopRight, bool roundBottomLeft, bool roundBottomRight);

    // A button's outline: nearly flush on connected edges, with square corners
    // where it meets its neighbours.
    static juce::Path buttonOutline (const juce::Button&);

    // The colour a button is drawn in while the mouse is over it.
    static juce::Colour hoverColour (juce::Colour base);

    // Where the keyboard focus is: the outline of a focused box or button,
    // and the ring on the keyboard picture.
    static const juce::Colour focusColour;

    // The colours of the editor's command buttons: slate grey, darker when
    // pressed, with light text.
    static void colourCommandButton (juce::TextButton&);

private:
    const juce::Typeface::Ptr regularTypeface, boldTypeface;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QLookAndFeel)
};
