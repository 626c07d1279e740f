#include "ui/FirstFrameAhead.h"
#include "support/Display.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

namespace
{
// Anti-aliased shapes over a gradient, the round one in a colour a test
// changes, three bands high, counting its paints and the area each covered.
class Swatch : public juce::Component
{
public:
    explicit Swatch (bool opaque)
    {
        setOpaque (opaque);
        setBounds (8, 4, 120, 3 * FirstFrameAhead::bandHeight - 20);
    }

    void paint (juce::Graphics& g) override
    {
        ++paints;
        lastClip = g.getClipBounds();
        if (isOpaque())
        {
            g.setGradientFill (juce::ColourGradient (juce::Colours::white, 0.0f, 0.0f, juce::Colours::darkgrey, 20.0f, 150.0f, false));
            g.fillAll();
        }
        g.setColour (colour);
        g.fillEllipse (10.3f, 8.6f, 41.0f, 37.5f);
        g.setColour (juce::Colours::black);
        g.drawLine (60.0f, 4.0f, 117.0f, 150.0f, 2.5f);
    }

    juce::Colour colour = juce::Colours::orangered;
    int paints = 0;
    juce::Rectangle<int> lastClip;
};

// The swatch in a parent, as the panel sits in the window, drawn at the
// window's size (zoom) or not.
struct Scene
{
    explicit Scene (bool opaqueSwatch, float zoom = 1.0f) : swatch (opaqueSwatch)
    {
        parent.setSize (240, 300);
        parent.addAndMakeVisible (swatch);
        swatch.setTransform (juce::AffineTransform::scale (zoom));
    }

    // What the window would show, painted at scale.
    juce::Image shown (float scale = 1.0f)
    {
        juce::Image image (juce::Image::ARGB, juce::roundToInt ((float) parent.getWidth() * scale),
                           juce::roundToInt ((float) parent.getHeight() * scale), true);
        juce::Graphics g (image);
        g.fillAll (juce::Colours::cornflowerblue);
        g.addTransform (juce::AffineTransform::scale (scale));
        parent.paintEntireComponent (g, false);
        return image;
    }

    juce::Component parent;
    Swatch swatch;
};

// The largest difference in any channel of any pixel.
int largestDifference (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return 256;
    int largest = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
            for (const auto d : { p.getRed() - q.getRed(), p.getGreen() - q.getGreen(), p.getBlue() - q.getBlue(), p.getAlpha() - q.getAlpha() })
                largest = std::max (largest, std::abs (d));
        }
    return largest;
}
} // namespace

TEST (FirstFrameAhead, TheWindowsFirstPaintShowsTheFrameDrawnAheadThenTheComponentPaintsAsUsual)
{
    // An opaque frame is copied as it was drawn. One with transparent parts is
    // laid over what is behind it, and at the editor's other sizes a gradient
    // drawn elsewhere in the frame rounds a level apart: off by one at most.
    struct Case
    {
        bool opaque;
        float zoom;
    };
    for (const auto [opaque, zoom] : { Case { true, 1.0f }, Case { false, 1.0f }, Case { true, 1.25f }, Case { true, 1.75f } })
    {
        SCOPED_TRACE (juce::String (opaque ? "opaque" : "with transparent parts") + " at " + juce::String (zoom));
        Scene reference (opaque, zoom), scene (opaque, zoom);
        const auto expected = reference.shown();

        auto& ahead = FirstFrameAhead::drawFor (scene.swatch);
        EXPECT_EQ (scene.swatch.paints, 0) << "drawn by messages, not at once";
        flushMessageLoop();
        EXPECT_TRUE (ahead.isDrawn());
        EXPECT_EQ (scene.swatch.paints, 3) << "a band at a time";

        EXPECT_LE (largestDifference (scene.shown(), expected), opaque && zoom == 1.0f ? 0 : 1);
        EXPECT_EQ (scene.swatch.paints, 3) << "the first paint only copies the frame";
        EXPECT_FALSE (ahead.isWaiting()) << "the frame is let go once shown";

        EXPECT_EQ (largestDifference (scene.shown(), expected), 0);
        EXPECT_EQ (scene.swatch.paints, 4) << "later paints draw the component itself";
    }
}

TEST (FirstFrameAhead, APaintBeforeTheFrameIsDrawnDrawsWhatIsLeftThen)
{
    Scene reference (true), scene (true);
    FirstFrameAhead::drawFor (scene.swatch);

    EXPECT_EQ (largestDifference (scene.shown(), reference.shown()), 0);
    EXPECT_EQ (scene.swatch.paints, 1);
    flushMessageLoop();
    EXPECT_EQ (scene.swatch.paints, 1) << "the bands still posted have nothing left to draw";
}

TEST (FirstFrameAhead, WhatChangesBeforeTheFirstPaintIsDrawnAgainAndOnlyThat)
{
    Scene reference (true), scene (true);
    FirstFrameAhead::drawFor (scene.swatch);
    flushMessageLoop();

    const juce::Rectangle<int> changed (8, 6, 45, 42);
    for (auto* swatch : { &reference.swatch, &scene.swatch })
    {
        swatch->colour = juce::Colours::seagreen;
        swatch->repaint (changed);
    }

    EXPECT_EQ (largestDifference (scene.shown(), reference.shown()), 0);
    EXPECT_EQ (scene.swatch.paints, 4);
    EXPECT_EQ (scene.swatch.lastClip, changed) << "only the part repainted was drawn again";
}

TEST (FirstFrameAhead, AFrameThatNoLongerFitsIsNotShown)
{
    struct Case
    {
        const char* what;
        float scale;
        int width;
    };
    for (const auto& c : { Case { "shown at another scale", 2.0f, 120 }, Case { "resized", 1.0f, 90 } })
    {
        SCOPED_TRACE (c.what);
        Scene reference (true), scene (true);
        FirstFrameAhead::drawFor (scene.swatch); // no window: drawn at 1
        flushMessageLoop();
        for (auto* swatch : { &reference.swatch, &scene.swatch })
            swatch->setSize (c.width, swatch->getHeight());

        EXPECT_EQ (largestDifference (scene.shown (c.scale), reference.shown (c.scale)), 0);
        EXPECT_EQ (scene.swatch.paints, 4);
    }
}

TEST (FirstFrameAhead, AShownWindowIsPaintedOnceAsSoonAsItsFrameIsDrawn)
{
    if (! hasDisplay())
        GTEST_SKIP() << "needs a display";

    Scene window (true);
    window.parent.addToDesktop (0);
    window.parent.setVisible (true);
    auto& ahead = FirstFrameAhead::drawFor (window.swatch);

    // Follows the bands through the queue, a message behind each: one look
    // after the frame is whole, the band that found nothing left has run.
    int looksSinceWhole = 0;
    bool shownAfterTheLastBand = false;
    std::function<void()> follow = [&]
    {
        if (ahead.isDrawn() && ++looksSinceWhole == 2)
            shownAfterTheLastBand = ! ahead.isWaiting();
        else
            juce::MessageManager::callAsync (follow);
    };
    juce::MessageManager::callAsync (follow);
    ASSERT_TRUE (runMessageLoopUntil ([&] { return looksSinceWhole == 2; }));

    EXPECT_TRUE (shownAfterTheLastBand) << "painted then, not at the display's next frame tick";
    runMessageLoopFor (200);
    EXPECT_EQ (window.swatch.paints, 3) << "the window's exposure was painted with the frame, not again";
}
