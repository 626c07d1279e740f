#include "pickers/BakedDrawing.h"

#include <map>
#include <set>

// The baked form: a header (a tag, the width, the height, the number of
// shapes), then each shape: its bounds, its fill, and its outline. A fill is
// a kind (colour, linear or radial gradient) and either one 0xAARRGGBB colour
// or the gradient's two points, its transform and its stops (position and
// colour). An outline is its length and the outline as juce::Path writes it;
// or, for an outline already written, moved elsewhere (a picture repeats its
// knobs, pads and keys), -1, where that one starts within the shapes and its
// length, and how far it is moved.
namespace
{
constexpr int formatTag = 0x32444256; // "VBD2"
constexpr int repeatedOutline = -1;

enum FillKind : juce::uint8
{
    solid = 0,
    linear = 1,
    radial = 2
};

constexpr int boundsBytes = 16, outlineLengthBytes = 4, repeatBytes = 16;

// An outline's shape wherever it lies: its elements with their points
// measured from its bounds' corner, to a 64th of a pixel.
juce::String shapeKey (const juce::Path& outline)
{
    const auto origin = outline.getBounds().getPosition();
    juce::String key;
    key << (outline.isUsingNonZeroWinding() ? "n" : "e");
    const auto point = [&key, origin] (float x, float y)
    { key << juce::roundToInt ((x - origin.x) * 64.0f) << ',' << juce::roundToInt ((y - origin.y) * 64.0f) << ' '; };
    for (juce::Path::Iterator element (outline); element.next();)
    {
        key << (int) element.elementType << ':';
        point (element.x1, element.y1);
        if (element.elementType == juce::Path::Iterator::quadraticTo || element.elementType == juce::Path::Iterator::cubicTo)
            point (element.x2, element.y2);
        if (element.elementType == juce::Path::Iterator::cubicTo)
            point (element.x3, element.y3);
    }
    return key;
}

void writeFill (juce::OutputStream& out, const juce::FillType& fill)
{
    if (! fill.isGradient())
    {
        out.writeByte ((char) solid);
        out.writeInt ((int) fill.colour.getARGB());
        return;
    }

    const auto& gradient = *fill.gradient;
    out.writeByte ((char) (gradient.isRadial ? radial : linear));
    for (const auto value :
         { gradient.point1.x, gradient.point1.y, gradient.point2.x, gradient.point2.y, fill.transform.mat00, fill.transform.mat01,
           fill.transform.mat02, fill.transform.mat10, fill.transform.mat11, fill.transform.mat12 })
        out.writeFloat (value);
    out.writeInt (gradient.getNumColours());
    for (int i = 0; i < gradient.getNumColours(); ++i)
    {
        out.writeFloat ((float) gradient.getColourPosition (i));
        out.writeInt ((int) gradient.getColour (i).getARGB());
    }
}

// The fill, or false if the data runs out or holds no known kind.
bool readFill (juce::MemoryInputStream& in, juce::FillType& fill)
{
    const auto kind = (juce::uint8) in.readByte();
    if (kind == solid)
    {
        if (in.getNumBytesRemaining() < 4)
            return false;
        fill = juce::FillType (juce::Colour ((juce::uint32) in.readInt()));
        return true;
    }
    if (kind != linear && kind != radial)
        return false;

    constexpr int gradientHeaderBytes = 10 * 4 + 4, stopBytes = 8;
    if (in.getNumBytesRemaining() < gradientHeaderBytes)
        return false;
    float v[10];
    for (auto& value : v)
        value = in.readFloat();
    const int stops = in.readInt();
    if (stops < 1 || in.getNumBytesRemaining() < (juce::int64) stops * stopBytes)
        return false;

    juce::ColourGradient gradient;
    gradient.point1 = { v[0], v[1] };
    gradient.point2 = { v[2], v[3] };
    gradient.isRadial = kind == radial;
    for (int i = 0; i < stops; ++i)
    {
        const auto position = in.readFloat();
        gradient.addColour (juce::jlimit (0.0, 1.0, (double) position), juce::Colour ((juce::uint32) in.readInt()));
    }
    fill = juce::FillType (gradient);
    fill.transform = juce::AffineTransform (v[4], v[5], v[6], v[7], v[8], v[9]);
    return true;
}
} // namespace

juce::MemoryBlock BakedDrawing::bake (int width, int height, const std::vector<Shape>& shapes)
{
    juce::MemoryBlock baked;
    juce::MemoryOutputStream out (baked, false);
    out.writeInt (formatTag);
    out.writeInt (width);
    out.writeInt (height);
    out.writeInt ((int) shapes.size());
    const auto shapesStart = out.getPosition();

    struct Written
    {
        int start, length;
        juce::Point<float> origin;
    };
    std::map<juce::String, Written> written;
    for (const auto& shape : shapes)
    {
        const auto bounds = shape.outline.getBounds();
        for (const auto value : { bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight() })
            out.writeFloat (value);
        writeFill (out, shape.fill);

        const auto key = shapeKey (shape.outline);
        if (const auto same = written.find (key); same != written.end())
        {
            const auto moved = bounds.getPosition() - same->second.origin;
            out.writeInt (repeatedOutline);
            out.writeInt (same->second.start);
            out.writeInt (same->second.length);
            out.writeFloat (moved.x);
            out.writeFloat (moved.y);
            continue;
        }
        juce::MemoryOutputStream outline;
        shape.outline.writePathToStream (outline);
        out.writeInt ((int) outline.getDataSize());
        written[key] = { (int) (out.getPosition() - shapesStart), (int) outline.getDataSize(), bounds.getPosition() };
        out << outline.getMemoryBlock();
    }
    out.flush();
    return baked;
}

BakedDrawing::BakedDrawing (const void* bakedData, size_t bakedSize)
{
    juce::MemoryInputStream in (bakedData, bakedSize, false);
    if (bakedSize < 16 || in.readInt() != formatTag)
        return;
    const int w = in.readInt(), h = in.readInt(), count = in.readInt();
    if (w <= 0 || h <= 0 || count <= 0)
        return;

    // Every shape is checked here, once, so that drawing can trust the data:
    // a repeated outline must be one written before it.
    const auto start = in.getPosition();
    std::set<std::pair<int, int>> outlines;
    for (int i = 0; i < count; ++i)
    {
        juce::FillType fill;
        if (in.getNumBytesRemaining() < boundsBytes)
            return;
        in.skipNextBytes (boundsBytes);
        if (! readFill (in, fill) || in.getNumBytesRemaining() < outlineLengthBytes)
            return;
        const int outlineLength = in.readInt();
        if (outlineLength == repeatedOutline)
        {
            if (in.getNumBytesRemaining() < repeatBytes)
                return;
            const int repeatedStart = in.readInt(), repeatedLength = in.readInt();
            if (outlines.count ({ repeatedStart, repeatedLength }) == 0)
                return;
            in.skipNextBytes (repeatBytes - 8);
            continue;
        }
        if (outlineLength < 0 || in.getNumBytesRemaining() < outlineLength)
            return;
        outlines.insert ({ (int) (in.getPosition() - start), outlineLength });
        in.skipNextBytes (outlineLength);
    }

    shapes = static_cast<const juce::uint8*> (bakedData) + start;
    shapesSize = (size_t) (in.getPosition() - start);
    shapeCount = count;
    width = w;
    height = h;
}

void BakedDrawing::draw (juce::Graphics& g) const
{
    const auto clip = g.getClipBounds().toFloat();
    juce::MemoryInputStream in (shapes, shapesSize, false);
    juce::Path outline; // one for all, so that its storage is allocated once
    for (int i = 0; i < shapeCount; ++i)
    {
        juce::Rectangle<float> bounds;
        bounds.setX (in.readFloat());
        bounds.setY (in.readFloat());
        bounds.setWidth (in.readFloat());
        bounds.setHeight (in.readFloat());
        juce::FillType fill;
        readFill (in, fill);
        int outlineLength = in.readInt();
        const juce::uint8* outlineData = nullptr;
        juce::AffineTransform moved;
        if (outlineLength == repeatedOutline)
        {
            outlineData = shapes + in.readInt();
            outlineLength = in.readInt();
            const auto dx = in.readFloat();
            moved = juce::AffineTransform::translation (dx, in.readFloat());
        }
        else
        {
            outlineData = shapes + in.getPosition();
            in.skipNextBytes (outlineLength);
        }

        // A shape's antialiased edge reaches up to a pixel beyond its bounds.
        const auto area = bounds.expanded (1.0f);
        if (! area.intersects (clip))
            continue;

        outline.clear();
        outline.loadPathFromData (outlineData, (size_t) outlineLength);
        g.setFillType (fill);

        // The renderer sizes the table of a shape's edges by the clip, not
        // by the shape: clipped to the shape, a small one stays small.
        if (area.contains (clip))
        {
            g.fillPath (outline, moved);
            continue;
        }
        const juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (area.getSmallestIntegerContainer());
        g.fillPath (outline, moved);
    }
}

juce::Image BakedDrawing::toImage (float scale) const
{
    if (isEmpty())
        return {};
    juce::Image image (juce::Image::ARGB, juce::jmax (1, juce::roundToInt ((float) width * scale)),
                       juce::jmax (1, juce::roundToInt ((float) height * scale)), true, juce::SoftwareImageType());
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (scale));
    draw (g);
    return image;
}
