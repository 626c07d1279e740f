#include "pickers/BakedTypeface.h"
#include "pickers/QLookAndFeel.h"
#include "pickers/Vorlo25CtrlPickerComponent.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace
{
const juce::File assets (VORLO_ASSETS_DIR);

int differingPixels (const juce::Image& a, const juce::Image& b)
{
    int differing = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            differing += a.getPixelAt (x, y) == b.getPixelAt (x, y) ? 0 : 1;
    return differing;
}

// The mean difference of two images of one size, over every channel of
// every pixel, of 255.
float meanDifference (const juce::Image& a, const juce::Image& b)
{
    double total = 0.0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
            total += std::abs (p.getRed() - q.getRed()) + std::abs (p.getGreen() - q.getGreen()) + std::abs (p.getBlue() - q.getBlue())
                + std::abs (p.getAlpha() - q.getAlpha());
        }
    return (float) (total / (4.0 * a.getWidth() * a.getHeight()));
}

// The share of pixels with a channel differing by more than the tolerance.
float shareDiffering (const juce::Image& a, const juce::Image& b, int tolerance)
{
    int differing = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
            differing += std::abs (p.getRed() - q.getRed()) > tolerance || std::abs (p.getGreen() - q.getGreen()) > tolerance
                || std::abs (p.getBlue() - q.getBlue()) > tolerance || std::abs (p.getAlpha() - q.getAlpha()) > tolerance;
        }
    return (float) differing / (float) (a.getWidth() * a.getHeight());
}

// How much fine detail an image has: how far its brightness is, on average
// (of 255), from itself blurred by a Gaussian of a pixel and a half. The
// blur is written out here, one direction at a time: JUCE's convolution
// kernel steps outside its image's pixels at the edges.
float fineDetail (const juce::Image& image)
{
    const int width = image.getWidth(), height = image.getHeight();
    std::vector<float> brightness ((size_t) (width * height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            brightness[(size_t) (y * width + x)] = image.getPixelAt (x, y).getPerceivedBrightness() * 255.0f;

    constexpr int radius = 4;
    std::array<float, 2 * radius + 1> weights {};
    float sum = 0.0f;
    for (int i = -radius; i <= radius; ++i)
        sum += weights[(size_t) (i + radius)] = std::exp (-(float) (i * i) / (2.0f * 1.5f * 1.5f));
    for (auto& weight : weights)
        weight /= sum;

    const auto blurAlong = [&] (const std::vector<float>& from, int stepX, int stepY)
    {
        std::vector<float> to (from.size());
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                float value = 0.0f;
                for (int i = -radius; i <= radius; ++i)
                {
                    const int sx = juce::jlimit (0, width - 1, x + i * stepX), sy = juce::jlimit (0, height - 1, y + i * stepY);
                    value += weights[(size_t) (i + radius)] * from[(size_t) (sy * width + sx)];
                }
                to[(size_t) (y * width + x)] = value;
            }
        return to;
    };
    const auto blurred = blurAlong (blurAlong (brightness, 1, 0), 0, 1);

    double difference = 0.0;
    for (size_t i = 0; i < brightness.size(); ++i)
        difference += std::abs (brightness[i] - blurred[i]);
    return (float) (difference / (double) brightness.size());
}

juce::Image drawn (const juce::Font& font, const juce::String& text)
{
    juce::Image image (juce::Image::ARGB, 420, 30, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    g.setColour (juce::Colours::black);
    g.setFont (font);
    g.drawSingleLineText (text, 3, 21);
    return image;
}
} // namespace

// The editor draws its texts in faces baked at build time from the font
// files: every text must come out as the font engine draws the files.
TEST (BakedAssets, TheTypefaceDrawsAsItsFontFile)
{
    const char* const texts[] = {
        "Send to Keyboard",  "1 - Volume",     "AVATAR To Vo Ty Wa LT P.",
        "<Click a Control>", "Pad #11 (9-16)", u8"\u00c4rger \u00fcber \u0152uvre \u2013 \u201cso\u201d \u2026 12 \u20ac",
    };
    const float heights[] = { 12.0f, 14.0f, 15.0f, 17.0f };

    QLookAndFeel lookAndFeel;
    for (const bool bold : { false, true })
    {
        juce::MemoryBlock fontFile;
        ASSERT_TRUE (
            assets.getChildFile (bold ? "fonts/RobotoCondensed-Bold.ttf" : "fonts/RobotoCondensed-Regular.ttf").loadFileAsData (fontFile));
        const auto fromFile = juce::Typeface::createSystemTypefaceFor (fontFile.getData(), fontFile.getSize());
        const auto baked = lookAndFeel.getTypefaceForFont (juce::Font (14.0f, bold ? juce::Font::bold : juce::Font::plain));
        ASSERT_NE (baked, nullptr);

        for (const auto height : heights)
            for (const auto* text : texts)
            {
                const juce::Font asFile = juce::Font (fromFile).withHeight (height);
                const juce::Font asBaked = juce::Font (baked).withHeight (height);
                const auto utf8 = juce::String::fromUTF8 (text);
                EXPECT_GT (asBaked.getStringWidthFloat (utf8), 0.0f) << text;
                EXPECT_EQ (asFile.getStringWidthFloat (utf8), asBaked.getStringWidthFloat (utf8)) << text << " at " << height;
                EXPECT_EQ (differingPixels (drawn (asFile, utf8), drawn (asBaked, utf8)), 0)
                    << text << " at " << height << (bold ? " bold" : "");
            }
    }
}

// The Vorlo's picture is drawn from the shapes of its SVG, baked at build
// time; at its own size it is what the SVG renderer made of the same SVG,
// the PNG beside it, up to the edges of shapes and of letters.
TEST (BakedAssets, ThePictureAtItsOwnSizeIsItsPngFile)
{
    const auto fromFile = juce::ImageFileFormat::loadFrom (assets.getChildFile ("vorlo25.png")).convertedToFormat (juce::Image::ARGB);
    const auto drawn = Vorlo25CtrlPickerComponent::loadPicture();
    ASSERT_TRUE (fromFile.isValid());
    ASSERT_EQ (drawn.getBounds(), fromFile.getBounds());
    EXPECT_LT (meanDifference (drawn, fromFile), 1.0f) << "of 255, over every channel of every pixel";
    EXPECT_LT (shareDiffering (drawn, fromFile, 48), 0.01f) << "pixels that differ clearly";
}

// Drawn at twice its size, as a zoomed panel shows it, the picture has the
// fine detail of that size: edges and letters as sharp as at 100 %, where
// the 100 % picture enlarged would blur them.
TEST (BakedAssets, ThePictureAtTwiceItsSizeIsDrawnForThatSize)
{
    Vorlo25CtrlPickerComponent picker;
    const auto atTwice = picker.createComponentSnapshot (picker.getLocalBounds(), true, 2.0f);
    const auto atOnce = Vorlo25CtrlPickerComponent::loadPicture();
    ASSERT_EQ (atTwice.getWidth(), 2 * atOnce.getWidth());
    const auto enlarged = atOnce.rescaled (atTwice.getWidth(), atTwice.getHeight(), juce::Graphics::highResamplingQuality);

    const float crisp = fineDetail (atTwice), blurred = fineDetail (enlarged);
    EXPECT_GT (crisp, 1.3f * blurred) << "fine detail drawn at 200 %: " << crisp << ", the 100 % picture enlarged: " << blurred;
    // and it is the same picture
    const auto reduced = atTwice.rescaled (atOnce.getWidth(), atOnce.getHeight(), juce::Graphics::highResamplingQuality);
    EXPECT_LT (meanDifference (reduced, atOnce), 2.0f);
}

// The baked form read back: glyphs when first used, with their kerning; data
// that is not a baked face, or is cut short, gives a face without glyphs.
TEST (BakedAssets, TheBakedFormReadsBackAndRefusesWhatItIsNot)
{
    juce::Path square;
    square.addRectangle (0.0f, -0.7f, 0.5f, 0.7f);
    const auto baked =
        BakedTypeface::bake ("Test", "Regular", 0.8f, { { 'B', 0.6f, square }, { 'A', 0.5f, square } }, { { 'A', 'B', -0.1f } });

    BakedTypeface face (baked.getData(), baked.getSize());
    ASSERT_TRUE (face.hasGlyphs());
    EXPECT_EQ (face.getName(), "Test");
    EXPECT_FLOAT_EQ (face.getAscent(), 0.8f);
    EXPECT_FLOAT_EQ (face.getStringWidth ("AB"), 0.5f - 0.1f + 0.6f);
    EXPECT_FLOAT_EQ (face.getStringWidth ("BA"), 0.6f + 0.5f) << "kerning only for the pair given";
    juce::Path outline;
    EXPECT_TRUE (face.getOutlineForGlyph ('A', outline));
    EXPECT_EQ (outline.getBounds(), square.getBounds());

    const juce::MemoryBlock notAFace ("not a face at all", 17);
    const juce::MemoryBlock cutShort (baked.getData(), baked.getSize() - 8);
    for (const auto* data : { &notAFace, &cutShort })
        EXPECT_FALSE (BakedTypeface (data->getData(), data->getSize()).hasGlyphs());
}
