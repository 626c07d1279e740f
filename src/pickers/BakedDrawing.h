#pragma once

#include "JuceIncludes.h"

#include <vector>

// A picture baked at build time (tools/asset-baker) from its SVG source as
// filled shapes: each an outline with a colour or a gradient, in the
// picture's own coordinates. Drawn afresh for each paint, it comes out sharp
// at any scale and holds no pixels; the outlines are read straight from the
// baked data, which must outlive it, as static data does.
class BakedDrawing
{
public:
    struct Shape
    {
        juce::Path outline;
        juce::FillType fill; // a colour, or a gradient with its transform
    };

    // The baked form, as the editor reads it; shapes in drawing order.
    static juce::MemoryBlock bake (int width, int height, const std::vector<Shape>& shapes);

    // Reads a baked drawing; data that is not one, or is cut short, gives an
    // empty drawing of size 0 x 0.
    BakedDrawing (const void* bakedData, size_t bakedSize);

    bool isEmpty() const noexcept { return shapeCount == 0; }
    int getWidth() const noexcept { return width; }
    int getHeight() const noexcept { return height; }

    // Draws it with its top left at the origin, leaving out the shapes that
    // lie outside the clip.
    void draw (juce::Graphics&) const;

    // Drawn into an image of its size times the scale, over transparency;
    // invalid for an empty drawing.
    juce::Image toImage (float scale = 1.0f) const;

private:
    const juce::uint8* shapes = nullptr;
    size_t shapesSize = 0;
    int shapeCount = 0, width = 0, height = 0;
};
