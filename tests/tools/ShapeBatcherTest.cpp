#include "ShapeBatcher.h"

#include <gtest/gtest.h>

namespace
{
using Shapes = std::vector<BakedDrawing::Shape>;

juce::Image drawn (const Shapes& shapes, float scale)
{
    const auto baked = BakedDrawing::bake (120, 80, shapes);
    return BakedDrawing (baked.getData(), baked.getSize()).toImage (scale);
}

// The largest difference in any channel of any pixel.
int largestDifference (const juce::Image& a, const juce::Image& b)
{
    int largest = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
            largest = std::max ({ largest, std::abs (p.getRed() - q.getRed()), std::abs (p.getGreen() - q.getGreen()),
                                  std::abs (p.getBlue() - q.getBlue()), std::abs (p.getAlpha() - q.getAlpha()) });
        }
    return largest;
}

juce::Path box (float x, float y, float w, float h, float corner = 0.0f)
{
    juce::Path path;
    if (corner > 0.0f)
        path.addRoundedRectangle (x, y, w, h, corner);
    else
        path.addRectangle (x, y, w, h);
    return path;
}

juce::FillType downwards (float x, float top, float bottom, juce::Colour from, juce::Colour to)
{
    return juce::FillType (juce::ColourGradient (from, x, top, to, x, bottom, false));
}
} // namespace

// What the baker does to the shapes changes nothing drawn, at 100 % and at
// 200 %: layers of repeated parts, some under translucent ones, some hidden by
// later opaque ones.
TEST (ShapeBatcher, DrawsThePictureItWasGivenWithFewerShapes)
{
    const auto red = juce::FillType (juce::Colours::red), blue = juce::FillType (juce::Colours::blue.withAlpha (0.5f));
    const Shapes fixed {
        { box (0, 0, 120, 80, 9), downwards (60, 0, 80, juce::Colours::black, juce::Colours::grey) }, // under most of the rest
        { box (4, 4, 10, 10), red },
        { box (20, 4, 10, 10), red },
        { box (18, 8, 30, 4), blue }, // over the second square: the third may not join the first two
        { box (40, 4, 10, 10), red },
        { box (60, 4, 10, 10), blue }, // may join the other translucent one: they do not overlap
        { box (62, 6, 10, 10), blue }, // overlaps the one before: drawn over it, not with it
        { box (80, 40, 8, 8), red },   // hidden by the next
        { box (70, 30, 40, 40, 6), juce::FillType (juce::Colours::green) },
        { box (10, 30, 12, 40, 3), downwards (16, 30, 70, juce::Colours::white, juce::Colours::orange) },
        { box (40, 30, 12, 40, 3), downwards (46, 30, 70, juce::Colours::white, juce::Colours::orange) }, // the same gradient
    };

    // And shapes at random, in a few fills, some overlapping.
    juce::Random random (7);
    const juce::FillType fills[] { red, blue, juce::FillType (juce::Colours::yellow),
                                   downwards (0, 20, 60, juce::Colours::cyan, juce::Colours::purple) };
    Shapes randomShapes { { box (0, 0, 120, 80), juce::FillType (juce::Colours::white) } };
    for (int i = 0; i < 60; ++i)
    {
        juce::Path shape;
        const auto x = random.nextFloat() * 110.0f, y = random.nextFloat() * 70.0f;
        const auto w = 2.0f + random.nextFloat() * 25.0f, h = 2.0f + random.nextFloat() * 25.0f;
        if (random.nextBool())
            shape.addEllipse (x, y, w, h);
        else
            shape = box (x, y, w, h, random.nextFloat() * 4.0f);
        randomShapes.push_back ({ shape, fills[random.nextInt (4)] });
    }

    const Shapes& scattered = randomShapes;
    for (const auto* shapes : { &fixed, &scattered })
    {
        const auto batched = ShapeBatcher::batched (*shapes);
        EXPECT_LT (batched.size(), shapes->size());
        for (const auto scale : { 1.0f, 2.0f })
            EXPECT_LE (largestDifference (drawn (*shapes, scale), drawn (batched, scale)), 2) << "at " << scale;
    }
}

// Shapes in one batch become one outline, drawn where the first of them was;
// a shape under a translucent one drawn after it stays apart, and one hidden
// by a later opaque one is left out.
TEST (ShapeBatcher, JoinsOnlyWhatMayBeDrawnTogether)
{
    const auto red = juce::FillType (juce::Colours::red), clear = juce::FillType (juce::Colours::blue.withAlpha (0.5f));
    const auto batched = ShapeBatcher::batched ({
        { box (0, 0, 10, 10), red },
        { box (20, 0, 10, 10), red },
        { box (25, 5, 10, 10), clear },
        { box (30, 0, 10, 10), red },  // reaches the translucent one: not with the first two
        { box (50, 25, 5, 5), clear }, // hidden by the next
        { box (40, 20, 30, 30), red }, // reaches nothing drawn since the first: joins it
    });
    ASSERT_EQ (batched.size(), 3u);
    EXPECT_EQ (batched[0].outline.getBounds(), juce::Rectangle<float> (0, 0, 70, 50));
    EXPECT_EQ (batched[1].fill, clear);
    EXPECT_EQ (batched[2].outline.getBounds(), juce::Rectangle<float> (30, 0, 10, 10));

    // Shapes far apart in height stay apart: the renderer's table of a
    // batch's edges would span every row between them.
    EXPECT_EQ (ShapeBatcher::batched ({ { box (0, 0, 10, 10), red }, { box (0, 200, 10, 10), red } }).size(), 2u);
}
