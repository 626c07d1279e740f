#pragma once

#include "JuceIncludes.h"

// Draws a component's first frame while its new window waits for its first
// paint, and hands that frame over when the paint comes.
//
// A window just shown is painted at the display's next frame tick, up to a
// frame's time later, and the message thread idles until then. Drawn ahead
// into an image, the whole panel costs that tick one copy instead of every
// shape and box. Parts repainted in between are drawn again before the copy;
// at another scale or size the component is painted as usual.
//
// The image goes once it has been shown: from then on the component paints
// as it would with no cached image at all, so it costs no memory.
class FirstFrameAhead : public juce::CachedComponentImage
{
public:
    // Installs itself as the component's cached image and draws the frame at
    // the scale the component's window will show it at. The component owns it.
    static FirstFrameAhead& drawFor (juce::Component&);

    void paint (juce::Graphics&) override;
    bool invalidateAll() override;
    bool invalidate (const juce::Rectangle<int>& area) override;
    void releaseResources() override;

    // Whether the frame drawn ahead is still waiting to be shown.
    bool isWaiting() const noexcept { return frame.isValid(); }

private:
    explicit FirstFrameAhead (juce::Component&);
    void drawAt (float scale);
    juce::Rectangle<int> frameBoundsFor (juce::Rectangle<int> componentBounds) const;
    void drawInvalidParts();

    juce::Component& owner;
    juce::Image frame;
    float frameScale = 1.0f;
    juce::RectangleList<int> validArea;

    JUCE_DECLARE_NON_COPYABLE (FirstFrameAhead)
};
