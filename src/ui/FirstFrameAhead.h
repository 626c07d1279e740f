#pragma once

#include "JuceIncludes.h"

// Draws a component's first frame while its new window waits for its first
// paint, and hands that frame over when the paint comes.
//
// A window just shown is painted at the display's next frame tick, up to a
// display frame after the window last moved or changed size (JUCE restarts
// its frame timer then), and the message thread idles until then. Drawn
// ahead into an image, the whole panel costs that tick one copy instead of
// every shape and box. The frame is drawn a band at a time, each band a
// message of its own, so that the tick, itself a message, is not held back
// by the whole frame: whatever is left when the paint comes is drawn then.
// Once the whole frame is drawn and the display shows the window, the window
// is painted at once rather than at the tick. Parts repainted in between are
// drawn again; at another scale or size the component paints as usual.
//
// The image goes once it has been shown: from then on the component paints
// as it would with no cached image at all, and no image is kept.
class FirstFrameAhead : public juce::CachedComponentImage
{
public:
    // Installs itself as the component's cached image and starts drawing the
    // frame at the scale the component's window shows it at. The component
    // owns it.
    static FirstFrameAhead& drawFor (juce::Component&);

    void paint (juce::Graphics&) override;
    bool invalidateAll() override;
    bool invalidate (const juce::Rectangle<int>& area) override;
    void releaseResources() override;

    // Whether the frame is still waiting to be shown, and whether all of it
    // has been drawn.
    bool isWaiting() const noexcept { return frame.isValid(); }
    bool isDrawn() const { return validArea.containsRectangle (owner.getLocalBounds()); }

    // The height of one band, in the component's own units.
    static constexpr int bandHeight = 64;

private:
    FirstFrameAhead (juce::Component&, float scale);
    juce::Rectangle<int> frameBoundsFor (juce::Rectangle<int> componentBounds) const;
    void drawNextBand();
    void postNextBand();
    void draw (juce::Rectangle<int> area);

    juce::Component& owner;
    const float frameScale;
    juce::Image frame;
    juce::RectangleList<int> validArea;

    JUCE_DECLARE_WEAK_REFERENCEABLE (FirstFrameAhead)
    JUCE_DECLARE_NON_COPYABLE (FirstFrameAhead)
};
