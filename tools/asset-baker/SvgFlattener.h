#pragma once

#include "pickers/BakedDrawing.h"

#include <map>

// Turns an SVG picture into the filled shapes BakedDrawing draws: uses
// expanded, strokes and dashes turned into outlines, texts into the glyph
// outlines of the font files given, opacity folded into the colours.
//
// It reads the part of SVG the keyboard pictures are drawn in: svg, defs, g,
// use, rect, circle, ellipse, line, polygon, polyline, path, text with tspan,
// and linear and radial gradients. Anything else that would change the
// picture (filters, patterns, clip paths, masks, a group's opacity, a
// gradient's focal point) is refused with the reason, rather than drawn
// otherwise than the SVG renderer draws it.
class SvgFlattener
{
public:
    // The font files the texts may use, by family and weight as the SVG names them.
    void addFont (const juce::String& family, bool bold, const juce::MemoryBlock& fontFile);

    // The picture's shapes, or false with the reason in error.
    bool flatten (const juce::String& svgText, std::vector<BakedDrawing::Shape>& shapes, int& width, int& height, juce::String& error);

private:
    struct Font
    {
        juce::Typeface::Ptr typeface;
        float emToHeight = 1.0f; // the typeface's height for an em of 1
    };

    struct Style; // what children inherit
    struct TextRun;

    bool drawChildren (const juce::XmlElement&, const juce::AffineTransform&, const Style&);
    bool drawElement (const juce::XmlElement&, const juce::AffineTransform&, const Style&);
    bool drawShape (const juce::XmlElement&, const juce::Path&, const juce::AffineTransform&, const Style&);
    bool drawText (const juce::XmlElement&, const juce::AffineTransform&, const Style&);
    bool collectRuns (const juce::XmlElement&, const Style&, std::vector<TextRun>&);
    bool paintFor (const juce::String& paint, float opacity, const juce::Rectangle<float>& box, const juce::AffineTransform&,
                   juce::FillType&);
    const Font* fontFor (const Style&);
    bool fail (const juce::String& reason);

    std::map<juce::String, Font> fonts; // by "family:bold" or "family:normal"
    std::map<juce::String, const juce::XmlElement*> byId;
    std::vector<BakedDrawing::Shape>* output = nullptr;
    juce::String problem;
};
