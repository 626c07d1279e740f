/*
 * Checks that SvgFlattener turns SVG text into a list of filled outlines and a picture size, or
 * returns false with an error naming what it cannot draw faithfully. flatten wraps each body in a
 * 40 by 20 svg element. Flattened::image bakes the shapes into a BakedDrawing and renders it, so
 * tests can check both the outlines and the pixels. Fonts are added to a flattener before it is
 * given text that uses them.
 */
#include "SvgFlattener.h"

#include <gtest/gtest.h>

namespace
{
const juce::File assets (VORLO_ASSETS_DIR);

struct Flattened
{
    // ok holds flatten's return value; shapes, width and height are only checked when it is true.
    bool ok = false;
    juce::String error;
    std::vector<BakedDrawing::Shape> shapes;
    int width = 0, height = 0;

    juce::Image image() const
    {
        const auto baked = BakedDrawing::bake (width, height, shapes);
        return BakedDrawing (baked.getData(), baked.getSize()).toImage();
    }
};

// The flattener is taken by value, so each call works on its own copy of the one passed in.
Flattened flatten (const juce::String& body, SvgFlattener flattener = {})
{
    Flattened result;
    result.ok =
        flattener.flatten ("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"20\" viewBox=\"0 0 40 20\">" + body + "</svg>",
                           result.shapes, result.width, result.height, result.error);
    return result;
}
} // namespace

// A use draws what it refers to, moved by its x and y and its transform, in
// the fill it passes down; strokes and dashes become outlines of their own.
TEST (SvgFlattener, UsesDrawWhatTheyReferToWhereTheyArePut)
{
    // The dot is a 4 by 4 rect. The first use moves it by (2, 2), giving bounds (2, 2, 4, 4). The
    // second scales it by 2 and then moves it by 30, giving (30, 0, 8, 8). The dashed line becomes
    // the third and last shape.
    const auto drawn = flatten ("<defs><g id='dot'><rect width='4' height='4'/></g></defs>"
                                "<use href='#dot' x='2' y='2' fill='#ff0000'/>"
                                "<use xlink:href='#dot' transform='translate(30 0) scale(2)' fill='#00f'/>"
                                "<line x1='10' y1='15' x2='20' y2='15' stroke='#0f0' stroke-width='2' stroke-dasharray='2'/>");
    ASSERT_TRUE (drawn.ok) << drawn.error;
    ASSERT_EQ (drawn.shapes.size(), 3u);
    EXPECT_EQ (drawn.shapes[0].outline.getBounds(), juce::Rectangle<float> (2.0f, 2.0f, 4.0f, 4.0f));
    EXPECT_EQ (drawn.shapes[0].fill.colour, juce::Colours::red);
    EXPECT_EQ (drawn.shapes[1].outline.getBounds(), juce::Rectangle<float> (30.0f, 0.0f, 8.0f, 8.0f));
    EXPECT_EQ (drawn.shapes[1].fill.colour, juce::Colours::blue);

    const auto image = drawn.image();
    // With a dash array of 2, the line from x 10 to 20 is drawn from 10 to 12, left open from 12
    // to 14, and so on. Pixel 11 lies in the first dash and pixel 13 in the first gap, and the
    // width of 2 centred on y 15 covers row 15.
    EXPECT_EQ (image.getPixelAt (11, 15), juce::Colour (0xff00ff00)) << "a dash";
    EXPECT_EQ (image.getPixelAt (13, 15).getAlpha(), 0) << "a gap";
}

// Opacity goes into the colours; a gradient in the shape's own box spans the
// box, one in the user's space stays where it is put.
TEST (SvgFlattener, GradientsSpanTheBoxTheyAreDefinedIn)
{
    // The first gradient has no gradientUnits, so it spans the box of the rectangle using it, 10
    // wide, rather than the 40-wide picture.
    const auto drawn =
        flatten ("<defs><linearGradient id='box'><stop offset='0' stop-color='#000'/><stop offset='1' stop-color='#fff'/>"
                 "</linearGradient>"
                 "<radialGradient id='user' cx='30' cy='10' r='5' gradientUnits='userSpaceOnUse'>"
                 "<stop offset='0' stop-color='#fff'/><stop offset='1' stop-color='#fff' stop-opacity='0'/></radialGradient></defs>"
                 "<rect x='0' y='0' width='10' height='20' fill='url(#box)'/>"
                 "<rect x='20' y='0' width='20' height='20' fill='url(#user)'/>"
                 "<rect x='12' y='0' width='4' height='4' fill='#fff' opacity='0.5' fill-opacity='0.5'/>");
    ASSERT_TRUE (drawn.ok) << drawn.error;
    const auto image = drawn.image();
    EXPECT_LT (image.getPixelAt (0, 10).getBrightness(), 0.1f);
    EXPECT_GT (image.getPixelAt (9, 10).getBrightness(), 0.85f) << "across the rectangle, not the picture";
    // (30, 10) is the radial gradient's centre, where its first stop is opaque white.
    EXPECT_GT (image.getPixelAt (30, 10).getAlpha(), 210) << "near its centre";
    // (21, 1) lies about 12.7 from the centre, beyond the radius of 5, where the last stop is
    // fully transparent.
    EXPECT_EQ (image.getPixelAt (21, 1).getAlpha(), 0) << "beyond the radius";
    // opacity 0.5 times fill-opacity 0.5 gives 0.25, and 0.25 of 255 is about 64.
    EXPECT_NEAR (image.getPixelAt (14, 2).getAlpha(), 64, 2);
}

// Texts come out in the font files given, at the size SVG gives (an em),
// placed at their anchor; a text in a font not given is refused.
TEST (SvgFlattener, TextsAreDrawnInTheFontsGivenAtTheirAnchor)
{
    juce::MemoryBlock fontFile;
    ASSERT_TRUE (assets.getChildFile ("fonts/RobotoCondensed-Bold.ttf").loadFileAsData (fontFile));
    SvgFlattener flattener;
    // The flag is true: the bold texts below find this file, while the regular one further down
    // finds none.
    flattener.addFont ("Roboto Condensed", true, fontFile);

    const auto start =
        flatten ("<text x='20' y='15' font-family='Roboto Condensed' font-weight='bold' font-size='10'>HI</text>", flattener);
    // The first family named is not registered, so the text falls back to the second; text-anchor
    // comes from the enclosing group.
    const auto middle = flatten ("<g text-anchor='middle'><text x='20' y='15' font-family='Missing, Roboto Condensed' font-weight='bold' "
                                 "font-size='10'>HI</text></g>",
                                 flattener);
    ASSERT_TRUE (start.ok) << start.error;
    ASSERT_TRUE (middle.ok) << middle.error;
    ASSERT_EQ (start.shapes.size(), 1u);
    const auto bounds = start.shapes[0].outline.getBounds();
    EXPECT_NEAR (bounds.getBottom(), 15.0f, 0.1f) << "on the baseline";
    // A 10-pixel em gives capitals about 7.1 pixels tall in this font.
    EXPECT_NEAR (bounds.getHeight(), 7.1f, 0.3f) << "capitals of a 10-pixel em";
    EXPECT_NEAR (bounds.getX(), 20.5f, 0.5f);
    EXPECT_NEAR (middle.shapes[0].outline.getBounds().getCentreX(), 20.0f, 0.5f);

    const auto regular = flatten ("<text x='2' y='15' font-family='Roboto Condensed' font-size='10'>HI</text>", flattener);
    EXPECT_FALSE (regular.ok);
    EXPECT_TRUE (regular.error.contains ("no font file")) << regular.error;
}

// What would be drawn otherwise than an SVG renderer draws it is refused,
// with the reason, so that the build stops instead of showing it wrong.
TEST (SvgFlattener, RefusesWhatItWouldDrawWrong)
{
    // Each case pairs a body with a word the error must contain. Refused are filters, group
    // opacity, patterns, clip paths, images, references to nothing, rgb() colours, skew transforms
    // and focal points of radial gradients.
    const struct
    {
        const char* body;
        const char* reason;
    } cases[] {
        { "<rect width='4' height='4' filter='url(#f)'/>", "filter" },
        { "<g opacity='0.5'><rect width='4' height='4'/></g>", "opacity" },
        { "<defs><pattern id='p'/></defs><rect width='4' height='4' fill='url(#p)'/>", "pattern" },
        { "<rect width='4' height='4' clip-path='url(#c)'/>", "clip-path" },
        { "<image width='4' height='4'/>", "image" },
        { "<use href='#nothing'/>", "refers to nothing" },
        { "<rect width='4' height='4' fill='rgb(1,2,3)'/>", "colour" },
        { "<rect width='4' height='4' transform='skewX(10)'/>", "transform" },
        { "<defs><radialGradient id='g' fx='0.2'/></defs><rect width='4' height='4' fill='url(#g)'/>", "fx" },
    };
    for (const auto& c : cases)
    {
        const auto drawn = flatten (c.body);
        EXPECT_FALSE (drawn.ok) << c.body;
        EXPECT_TRUE (drawn.error.contains (c.reason)) << c.body << ": " << drawn.error;
    }

    std::vector<BakedDrawing::Shape> shapes;
    int width = 0, height = 0;
    juce::String error;
    // An svg with a width but no height is refused, and so is text that is not XML.
    EXPECT_FALSE (SvgFlattener().flatten ("<svg width='10'/>", shapes, width, height, error)) << "no height";
    EXPECT_FALSE (SvgFlattener().flatten ("not xml", shapes, width, height, error));
}
