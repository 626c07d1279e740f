#include "ui/NoticeBubble.h"

#include <functional>
#include <optional>

namespace
{
constexpr float fontHeight = 14.0f;
constexpr int maxTextWidth = 260;
constexpr int margin = 6;
} // namespace

NoticeBubble::NoticeBubble()
{
    setColour (backgroundColourId, juce::Colour (0xfffffbe0));
    setColour (outlineColourId, juce::Colour (0xff6b6b6b));
    // A click on what the bubble covers goes through to it.
    setInterceptsMouseClicks (false, false);
    setVisible (false);
}

void NoticeBubble::show (const juce::String& newText, juce::Component& pointAt)
{
    text = newText;
    placeBeside (pointAt);
    setVisible (true);
    toFront (false);
    repaint();
    startTimer (visibleMs);
    juce::AccessibilityHandler::postAnnouncement (text, juce::AccessibilityHandler::AnnouncementPriority::medium);
}

void NoticeBubble::placeBeside (juce::Component& pointAt)
{
    auto* parent = getParentComponent();
    const auto target = parent != nullptr ? parent->getLocalArea (pointAt.getParentComponent(), pointAt.getBounds()) : pointAt.getScreenBounds();

    // Below, else to the left, above or right: the first side where the
    // bubble stays whole inside the parent and hides no box the user may be
    // about to use. Where every side hides one, the first that fits.
    std::optional<juce::Rectangle<int>> fitting;
    for (const auto side : { below, left, above, right })
    {
        setAllowedPlacement (side);
        setPosition (target, distanceFromTarget);
        // Near the parent's edge, the bubble slides along the side it is on,
        // its arrow still pointing at the target's edge.
        if (parent != nullptr)
        {
            const auto room = parent->getLocalBounds();
            const auto shown = visibleArea();
            const auto along = (side == below || side == above)
                                 ? juce::Point<int> (juce::jlimit (room.getX() - shown.getX(), room.getRight() - shown.getRight(), 0), 0)
                                 : juce::Point<int> (0, juce::jlimit (room.getY() - shown.getY(), room.getBottom() - shown.getBottom(), 0));
            setTopLeftPosition (getPosition() + along);
            if (! room.contains (visibleArea()))
                continue;
        }
        if (! fitting)
            fitting = getBounds();
        if (! hidesABox())
        {
            placement = side;
            return;
        }
    }
    if (fitting)
        setBounds (*fitting);
}

juce::Rectangle<int> NoticeBubble::visibleArea() const { return getBounds().reduced (distanceFromTarget); }

bool NoticeBubble::hidesABox() const
{
    auto* parent = getParentComponent();
    if (parent == nullptr)
        return false;

    const auto area = visibleArea();
    bool hides = false;
    std::function<void (juce::Component&)> look = [&] (juce::Component& c)
    {
        for (auto* child : c.getChildren())
        {
            if (child == this || ! child->isVisible())
                continue;
            if (dynamic_cast<juce::ComboBox*> (child) != nullptr || dynamic_cast<juce::TextEditor*> (child) != nullptr)
                hides = hides || parent->getLocalArea (child->getParentComponent(), child->getBounds()).intersects (area);
            else
                look (*child);
        }
    };
    look (*parent);
    return hides;
}

void NoticeBubble::dismiss()
{
    stopTimer();
    setVisible (false);
}

juce::TextLayout NoticeBubble::layoutText() const
{
    juce::AttributedString attributed;
    attributed.append (text, juce::Font (fontHeight), juce::Colours::black);
    juce::TextLayout layout;
    layout.createLayout (attributed, (float) maxTextWidth);
    return layout;
}

void NoticeBubble::getContentSize (int& width, int& height)
{
    const auto layout = layoutText();
    width = (int) std::ceil (layout.getWidth()) + 2 * margin;
    height = (int) std::ceil (layout.getHeight()) + 2 * margin;
}

void NoticeBubble::paintContent (juce::Graphics& g, int width, int height)
{
    layoutText().draw (g, juce::Rectangle<int> (width, height).reduced (margin).toFloat());
}
