#include "ui/FirstFrameAhead.h"

FirstFrameAhead::FirstFrameAhead (juce::Component& component) : owner (component) {}

FirstFrameAhead& FirstFrameAhead::drawFor (juce::Component& component)
{
    auto* ahead = new FirstFrameAhead (component);
    // Installing it repaints the component: done first, so that the frame is
    // not marked stale as soon as it is drawn.
    component.setCachedComponentImage (ahead);

    auto scale = juce::Component::getApproximateScaleFactorForComponent (&component);
    if (const auto* peer = component.getPeer())
        scale *= (float) peer->getPlatformScaleFactor();
    ahead->drawAt (scale);
    return *ahead;
}

void FirstFrameAhead::drawAt (float scale)
{
    frameScale = scale;
    const auto pixels = frameBoundsFor (owner.getLocalBounds());
    frame = juce::Image (owner.isOpaque() ? juce::Image::RGB : juce::Image::ARGB, pixels.getWidth(), pixels.getHeight(),
                         ! owner.isOpaque());
    validArea.clear();
    drawInvalidParts();
}

juce::Rectangle<int> FirstFrameAhead::frameBoundsFor (juce::Rectangle<int> bounds) const
{
    const auto pixels = bounds * frameScale;
    return { juce::jmax (1, pixels.getWidth()), juce::jmax (1, pixels.getHeight()) };
}

void FirstFrameAhead::drawInvalidParts()
{
    const auto bounds = owner.getLocalBounds();
    if (validArea.containsRectangle (bounds))
        return;

    juce::Graphics g (frame);
    g.addTransform (juce::AffineTransform::scale (frameScale));
    for (const auto& valid : validArea)
        g.excludeClipRegion (valid);
    if (! owner.isOpaque())
    {
        g.setColour (juce::Colours::transparentBlack);
        g.getInternalContext().fillRect (bounds, true);
        g.setColour (juce::Colours::black);
    }
    owner.paintEntireComponent (g, true);
    validArea = bounds;
}

void FirstFrameAhead::paint (juce::Graphics& g)
{
    // Resized, or shown at another scale, the frame no longer fits.
    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    if (! frame.isValid() || std::abs (scale - frameScale) > 0.001f * frameScale
        || frame.getBounds() != frameBoundsFor (owner.getLocalBounds()))
    {
        frame = {};
        owner.paintEntireComponent (g, false);
        return;
    }

    drawInvalidParts();
    const auto bounds = owner.getLocalBounds();
    g.setColour (juce::Colours::black.withAlpha (owner.getAlpha()));
    g.drawImageTransformed (frame,
                            juce::AffineTransform::scale ((float) bounds.getWidth() / (float) frame.getWidth(),
                                                          (float) bounds.getHeight() / (float) frame.getHeight()),
                            false);
    frame = {};
}

bool FirstFrameAhead::invalidateAll()
{
    validArea.clear();
    return true;
}

bool FirstFrameAhead::invalidate (const juce::Rectangle<int>& area)
{
    validArea.subtract (area);
    return true;
}

void FirstFrameAhead::releaseResources() { frame = {}; }
