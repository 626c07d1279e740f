#include "pickers/BakedDrawing.h"

#include <gtest/gtest.h>

namespace
{
// A red square and, over its right half, a gradient from clear to blue.
std::vector<BakedDrawing::Shape> twoShapes()
{
    juce::Path square, half;
    square.addRectangle (2.0f, 2.0f, 16.0f, 16.0f);
    half.addRectangle (10.0f, 2.0f, 8.0f, 16.0f);
    juce::FillType gradient (juce::ColourGradient (juce::Colours::transparentBlack, 10.0f, 0.0f, juce::Colours::blue, 18.0f, 0.0f, false));
    return { { square, juce::FillType (juce::Colours::red) }, { half, gradient } };
}
} // namespace

// Baked and read back, the shapes draw as they were given, in order, at any
// scale; an empty drawing draws nothing.
TEST (BakedDrawing, DrawsItsShapesInOrderAtAnyScale)
{
    const auto baked = BakedDrawing::bake (20, 20, twoShapes());
    const BakedDrawing drawing (baked.getData(), baked.getSize());
    ASSERT_FALSE (drawing.isEmpty());
    EXPECT_EQ (drawing.getWidth(), 20);
    EXPECT_EQ (drawing.getHeight(), 20);

    for (const auto scale : { 1.0f, 2.0f })
    {
        const auto image = drawing.toImage (scale);
        ASSERT_EQ (image.getWidth(), (int) (20 * scale));
        const auto at = [&] (float x, float y) { return image.getPixelAt ((int) (x * scale), (int) (y * scale)); };
        EXPECT_EQ (at (0.5f, 0.5f).getAlpha(), 0) << "nothing outside the shapes";
        EXPECT_EQ (at (5.0f, 10.0f), juce::Colours::red);
        EXPECT_GT (at (17.5f, 10.0f).getBlue(), 200) << "the gradient over the square at its end";
        EXPECT_GT (at (10.5f, 10.0f).getRed(), 200) << "and clear at its start";
    }
}

// Only the shapes that reach into the clip are drawn; the others are not
// even read from the data.
TEST (BakedDrawing, DrawsIntoTheClipOnly)
{
    const auto baked = BakedDrawing::bake (20, 20, twoShapes());
    const BakedDrawing drawing (baked.getData(), baked.getSize());
    juce::Image image (juce::Image::ARGB, 20, 20, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    g.reduceClipRegion (0, 0, 6, 20);
    drawing.draw (g);
    EXPECT_EQ (image.getPixelAt (4, 10), juce::Colours::red);
    EXPECT_EQ (image.getPixelAt (12, 10).getAlpha(), 0);
}

// Data that is not a baked drawing, or is cut short anywhere, gives an empty
// drawing, which draws nothing and gives no image.
TEST (BakedDrawing, RefusesDataThatIsNotADrawingOrIsCutShort)
{
    const auto baked = BakedDrawing::bake (20, 20, twoShapes());
    std::vector<juce::MemoryBlock> broken { juce::MemoryBlock ("not a drawing at all", 20), juce::MemoryBlock() };
    for (size_t size = 4; size < baked.getSize(); size += 7)
        broken.emplace_back (baked.getData(), size);
    auto noShapes = baked;
    noShapes[12] = 0; // the count of shapes, little-endian
    broken.push_back (noShapes);

    for (const auto& data : broken)
    {
        const BakedDrawing drawing (data.getData(), data.getSize());
        EXPECT_TRUE (drawing.isEmpty()) << data.getSize() << " bytes";
        EXPECT_FALSE (drawing.toImage().isValid());
    }
}
