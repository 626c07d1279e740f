/*
 * Renders a component into an off-screen image before its window's first paint, one band per
 * posted message, recording the drawn parts in validArea. Repaints subtract from that area so
 * those parts are drawn again. Once every band is drawn, it asks the display to paint at once.
 * paint() draws whatever is still stale, draws the image scaled back to the component's size, and
 * drops it. After that, isWaiting is false and every paint goes straight to the component.
 */
#include "ui/FirstFrameAhead.h"

#include "ui/DisplayConnection.h"

namespace
{
// For example, a component scale of 1.25 in a window at platform scale 2 gives 2.5 image pixels
// per unit.
float scaleOfWindowShowing (const juce::Component& component)
{
    auto scale = juce::Component::getApproximateScaleFactorForComponent (&component);
    if (const auto* peer = component.getPeer())
        scale *= (float) peer->getPlatformScaleFactor();
    return scale;
}
} // namespace

FirstFrameAhead::FirstFrameAhead (juce::Component& component, float scale) : owner (component), frameScale (scale)
{
    const auto pixels = frameBoundsFor (owner.getLocalBounds());
    // Transparent components get an ARGB image, cleared at creation, so unpainted pixels stay
    // see-through.
    frame = juce::Image (owner.isOpaque() ? juce::Image::RGB : juce::Image::ARGB, pixels.getWidth(), pixels.getHeight(),
                         ! owner.isOpaque());
}

FirstFrameAhead& FirstFrameAhead::drawFor (juce::Component& component)
{
    auto* ahead = new FirstFrameAhead (component, scaleOfWindowShowing (component));
    // Installing it repaints the component, which marks nothing stale yet.
    component.setCachedComponentImage (ahead);
    ahead->postNextBand();
    return *ahead;
}

juce::Rectangle<int> FirstFrameAhead::frameBoundsFor (juce::Rectangle<int> bounds) const
{
    const auto pixels = bounds * frameScale;
    // At least one pixel each way, so even an empty component gets a valid image and counts as
    // waiting.
    return { juce::jmax (1, pixels.getWidth()), juce::jmax (1, pixels.getHeight()) };
}

void FirstFrameAhead::postNextBand()
{
    // Held weakly, so a band posted after the component dropped this image does nothing.
    juce::MessageManager::callAsync (
        [self = juce::WeakReference<FirstFrameAhead> (this)]
        {
            if (self != nullptr)
                self->drawNextBand();
        });
}

void FirstFrameAhead::drawNextBand()
{
    if (! isWaiting())
        return;

    const auto bounds = owner.getLocalBounds();
    // Draws only the first band from the top not yet wholly valid, then posts the next. A
    // 150-unit-high component takes bands 0–64, 64–128 and 128–150.
    for (int top = bounds.getY(); top < bounds.getBottom(); top += bandHeight)
    {
        const auto band = bounds.withTop (top).withHeight (juce::jmin (bandHeight, bounds.getBottom() - top));
        if (! validArea.containsRectangle (band))
        {
            draw (band);
            postNextBand();
            return;
        }
    }
    // Reached only when every band is valid.
    DisplayConnection::paintNowIfShown (owner);
}

void FirstFrameAhead::draw (juce::Rectangle<int> area)
{
    juce::Graphics g (frame);
    g.addTransform (juce::AffineTransform::scale (frameScale));
    g.reduceClipRegion (area);
    // Only stale pixels are redrawn.
    for (const auto& valid : validArea)
        g.excludeClipRegion (valid);

    if (! g.isClipEmpty())
    {
        if (! owner.isOpaque())
        {
            g.setColour (juce::Colours::transparentBlack);
            // Replaces the old pixels with transparent ones so that earlier content does not show
            // through.
            g.getInternalContext().fillRect (area, true);
            g.setColour (juce::Colours::black);
        }
        owner.paintEntireComponent (g, true);
    }
    // Even where nothing was left to draw, so that the bands come to an end.
    validArea.add (area);
}

void FirstFrameAhead::paint (juce::Graphics& g)
{
    // Resized, or shown at another scale, the frame no longer fits.
    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    // A scale differing by more than 0.1%, or a changed size, means the image cannot be used.
    if (! isWaiting() || std::abs (scale - frameScale) > 0.001f * frameScale
        || frame.getBounds() != frameBoundsFor (owner.getLocalBounds()))
    {
        frame = {};
        owner.paintEntireComponent (g, false);
        return;
    }

    const auto bounds = owner.getLocalBounds();
    draw (bounds);
    // The image is drawn at the component's alpha.
    g.setColour (juce::Colours::black.withAlpha (owner.getAlpha()));
    g.drawImageTransformed (frame,
                            juce::AffineTransform::scale ((float) bounds.getWidth() / (float) frame.getWidth(),
                                                          (float) bounds.getHeight() / (float) frame.getHeight()),
                            false);
    // Dropping the image ends waiting, so later paints take the branch above.
    frame = {};
}

bool FirstFrameAhead::invalidateAll()
{
    validArea.clear();
    return true;
}

bool FirstFrameAhead::invalidate (const juce::Rectangle<int>& area)
{
    // Subtracting makes those parts stale again, so the next band or paint redraws them.
    validArea.subtract (area);
    return true;
}

void FirstFrameAhead::releaseResources() { frame = {}; }
