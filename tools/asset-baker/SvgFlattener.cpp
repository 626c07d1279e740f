/*
 * Turns an SVG picture's text into BakedDrawing shapes, each an outline with a fill, in the
 * picture's pixel coordinates. flatten parses the XML, checks the size, and records every element
 * that has an id in byId; it then walks the tree through drawChildren and drawElement, which
 * combine each element's transform and inherited Style, expand g and use, and build paths for the
 * basic shapes. drawShape and drawText append shapes to the output vector, and paintFor resolves
 * each paint into a colour or gradient. The first feature it cannot draw stops the walk, and fail
 * keeps that reason in problem so flatten can report it. Fonts for text must be added with addFont
 * before flatten meets any text.
 */
#include "SvgFlattener.h"

#if JUCE_LINUX || JUCE_BSD
 #include <ft2build.h>
 #include FT_FREETYPE_H
#endif

namespace
{
// Strokes are turned into outlines once, at build time, yet drawn at any
// scale: their curves are followed closely enough for four times the size.
constexpr float strokeAccuracy = 8.0f;

// Trims and ignores case, so " None " also counts as none.
bool isNone (const juce::String& value) { return value.trim().equalsIgnoreCase ("none"); }

juce::StringArray numbersIn (const juce::String& text)
{
    juce::StringArray numbers;
    // Commas become spaces, so "10,20  30" and "10 20 30" both give the tokens 10, 20 and 30. The
    // empty tokens left by repeated separators are then dropped.
    numbers.addTokens (text.replaceCharacter (',', ' '), " \t\r\n", {});
    numbers.removeEmptyStrings();
    return numbers;
}

// A transform list, applied to points from the right as SVG does; false for
// a kind it has no use for.
bool parseTransform (const juce::String& text, juce::AffineTransform& result)
{
    // Starts from identity, so an empty or absent attribute yields identity and true.
    result = {};
    auto rest = text.trim();
    while (rest.isNotEmpty())
    {
        // Each pass reads one "name(values)" item, and rest then moves past its ")" and any commas
        // or spaces after it. Text without "(" yields no values, matches no kind and returns
        // false, so the loop always ends.
        const auto name = rest.upToFirstOccurrenceOf ("(", false, false).trim();
        const auto values = numbersIn (rest.fromFirstOccurrenceOf ("(", false, false).upToFirstOccurrenceOf (")", false, false));
        rest = rest.fromFirstOccurrenceOf (")", false, false).trimCharactersAtStart (" ,\t\r\n");
        // Missing values take defaults: translate(5) becomes translation (5, 0), and scale(2)
        // becomes scale (2, 2) through v (1, v (0)).
        const auto v = [&values] (int i, float otherwise = 0.0f) { return i < values.size() ? values[i].getFloatValue() : otherwise; };

        juce::AffineTransform next;
        // rotate(a cx cy) turns about (cx, cy), with the centre defaulting to the origin. matrix(a
        // b c d e f) is reordered because SVG lists its entries by column, while this constructor
        // takes them row by row.
        if (name == "translate" && values.size() >= 1)
            next = juce::AffineTransform::translation (v (0), v (1));
        else if (name == "scale" && values.size() >= 1)
            next = juce::AffineTransform::scale (v (0), v (1, v (0)));
        else if (name == "rotate" && values.size() >= 1)
            next = juce::AffineTransform::rotation (juce::degreesToRadians (v (0)), v (1), v (2));
        else if (name == "matrix" && values.size() == 6)
            next = juce::AffineTransform (v (0), v (2), v (4), v (1), v (3), v (5));
        else
            return false;
        // The new item goes before those already read, so items later in the list reach points
        // first. For "translate(10) scale(2)", (1, 0) is scaled to (2, 0) and then moved to (12,
        // 0).
        result = next.followedBy (result);
    }
    return true;
}

// "#rgb", "#rrggbb" or a colour's name; false for anything else.
bool parseColour (const juce::String& text, juce::Colour& colour)
{
    const auto value = text.trim();
    if (value.startsWithChar ('#') && value.length() == 4)
    {
        // Each hex digit is multiplied by 17 to fill a byte, so "f" gives 255 and "8" gives 136.
        // The colour is set before the digits are checked, and a failed check only changes the
        // return value.
        const auto digit = [&value] (int i) { return (juce::uint8) (value.substring (i, i + 1).getHexValue32() * 17); };
        colour = juce::Colour (digit (1), digit (2), digit (3));
        return value.substring (1).containsOnly ("0123456789abcdefABCDEF");
    }
    if (value.startsWithChar ('#') && value.length() == 7)
    {
        // The six digits parse as 0x00rrggbb, so the alpha is set to 255 to make the colour
        // opaque.
        colour = juce::Colour ((juce::uint32) value.substring (1).getHexValue32()).withAlpha ((juce::uint8) 255);
        return value.substring (1).containsOnly ("0123456789abcdefABCDEF");
    }
    // An unknown name comes back as transparentBlack. That colour is accepted only when the text
    // is literally "transparent".
    colour = juce::Colours::findColourForName (value, juce::Colours::transparentBlack);
    return colour != juce::Colours::transparentBlack || value.equalsIgnoreCase ("transparent");
}

// A length or a share: "0.5", "50%" (a share of 1), as SVG reads them.
float lengthOf (const juce::String& text, float otherwise)
{
    if (text.isEmpty())
        return otherwise;
    // "50%" gives 0.5, while a plain number is taken as it is. An absent or empty attribute keeps
    // the given default.
    return text.trim().endsWithChar ('%') ? text.getFloatValue() / 100.0f : text.getFloatValue();
}

float attribute (const juce::XmlElement& e, const char* name, float otherwise = 0.0f)
{
    return lengthOf (e.getStringAttribute (name), otherwise);
}

// Absent means 1, and values are clamped to 0..1.
float opacityOf (const juce::XmlElement& e, const char* name) { return juce::jlimit (0.0f, 1.0f, attribute (e, name, 1.0f)); }

// A circle or an ellipse, starting where SVG starts it (at its right, going
// down), so that its dashes fall where they fall there.
// Four quarters of Bezier curves, as SVG renderers draw them, rather than the
// many straight pieces juce::Path makes of an arc.
juce::Path ellipse (float cx, float cy, float rx, float ry)
{
    constexpr float k = 0.5522848f; // the control points' distance for a quarter circle
    juce::Path path;
    // Begins at the right-hand point and goes right, bottom, left, top and back to the right,
    // which runs downward first in y-down coordinates.
    path.startNewSubPath (cx + rx, cy);
    path.cubicTo (cx + rx, cy + k * ry, cx + k * rx, cy + ry, cx, cy + ry);
    path.cubicTo (cx - k * rx, cy + ry, cx - rx, cy + k * ry, cx - rx, cy);
    path.cubicTo (cx - rx, cy - k * ry, cx - k * rx, cy - ry, cx, cy - ry);
    path.cubicTo (cx + k * rx, cy - ry, cx + rx, cy - k * ry, cx + rx, cy);
    path.closeSubPath();
    return path;
}

juce::Path polygon (const juce::String& points, bool closed)
{
    const auto values = numbersIn (points);
    juce::Path path;
    // Numbers are read in pairs, and an odd last number is ignored. With fewer than two numbers
    // the path stays empty. A polyline is left open.
    for (int i = 0; i + 1 < values.size(); i += 2)
    {
        const juce::Point<float> point (values[i].getFloatValue(), values[i + 1].getFloatValue());
        if (i == 0)
            path.startNewSubPath (point);
        else
            path.lineTo (point);
    }
    if (closed)
        path.closeSubPath();
    return path;
}

// SVG's collapsing of white space in a text: runs of it become one space.
juce::String collapsedSpace (const juce::String& text)
{
    // Each tab or line break becomes a space, then double spaces are halved until none remain:
    // "a\n  b" becomes "a   b" and then "a b". Spaces at the ends are kept here, and drawText
    // trims the ends of the whole line.
    auto result = text.replaceCharacters ("\t\r\n", "   ");
    while (result.contains ("  "))
        result = result.replace ("  ", " ");
    return result;
}

// drawElement fails on any element that has one of these, rather than drawing it without the
// effect.
const char* const refusedAttributes[] = { "filter", "mask", "clip-path", "style", "class" };
} // namespace

struct SvgFlattener::Style
{
    // The defaults are SVG's initial values. The root's children start from them, and of() passes
    // them down the tree.
    juce::String fill { "black" }, stroke { "none" }, dashes { "none" };
    float fillOpacity = 1.0f, strokeOpacity = 1.0f, strokeWidth = 1.0f;
    juce::PathStrokeType::JointStyle join = juce::PathStrokeType::mitered;
    juce::PathStrokeType::EndCapStyle cap = juce::PathStrokeType::butt;
    juce::String fontFamily { "sans-serif" }, fontWeight { "normal" }, textAnchor { "start" };
    float fontSize = 16.0f, letterSpacing = 0.0f;

    // The style an element has: its own presentation attributes over its parent's.
    Style of (const juce::XmlElement& e) const
    {
        // Starts as a copy of the parent's style, so every attribute the element does not set is
        // inherited.
        auto s = *this;
        const auto text = [&e] (const char* name, juce::String& value)
        {
            if (e.hasAttribute (name))
                value = e.getStringAttribute (name).trim();
        };
        const auto number = [&e] (const char* name, float& value)
        {
            if (e.hasAttribute (name))
                value = lengthOf (e.getStringAttribute (name), value);
        };
        text ("fill", s.fill);
        text ("stroke", s.stroke);
        text ("stroke-dasharray", s.dashes);
        text ("font-family", s.fontFamily);
        text ("font-weight", s.fontWeight);
        text ("text-anchor", s.textAnchor);
        number ("fill-opacity", s.fillOpacity);
        number ("stroke-opacity", s.strokeOpacity);
        number ("stroke-width", s.strokeWidth);
        number ("font-size", s.fontSize);
        number ("letter-spacing", s.letterSpacing);
        const auto joinName = e.getStringAttribute ("stroke-linejoin");
        // Only "round" and "bevel" are recognised; any other non-empty name gives mitered joins.
        // With no attribute, the parent's join is kept. Caps below work the same way.
        if (joinName.isNotEmpty())
            s.join = joinName == "round" ? juce::PathStrokeType::curved
                : joinName == "bevel"    ? juce::PathStrokeType::beveled
                                         : juce::PathStrokeType::mitered;
        const auto capName = e.getStringAttribute ("stroke-linecap");
        if (capName.isNotEmpty())
            s.cap = capName == "round" ? juce::PathStrokeType::rounded
                : capName == "square"  ? juce::PathStrokeType::square
                                       : juce::PathStrokeType::butt;
        return s;
    }

    // Numeric weights count as bold from 600 up. "lighter" and "normal" read as 0 and so are not
    // bold, and "bolder" is bold whatever the parent's weight.
    bool isBold() const { return fontWeight == "bold" || fontWeight == "bolder" || fontWeight.getIntValue() >= 600; }
};

struct SvgFlattener::TextRun
{
    juce::String text;
    Style style;
    float opacity = 1.0f;
    // A tspan's dx is added to the first run it produced.
    float dx = 0.0f; // moved by before it starts
};

void SvgFlattener::addFont (const juce::String& family, bool bold, const juce::MemoryBlock& fontFile)
{
    Font font;
    // The typeface is built from the font file's bytes in memory.
    font.typeface = juce::Typeface::createSystemTypefaceFor (fontFile.getData(), fontFile.getSize());
#if JUCE_LINUX || JUCE_BSD
    // The typeface's height is the font's ascender to its descender, an em
    // is its units per em: SVG sizes fonts by the em.
    FT_Library library = nullptr;
    if (FT_Init_FreeType (&library) == 0)
    {
        FT_Face face = nullptr;
        if (FT_New_Memory_Face (library, static_cast<const FT_Byte*> (fontFile.getData()), (FT_Long) fontFile.getSize(), 0, &face) == 0)
        {
            // FreeType's descender is negative, so with an ascender of 800, a descender of -200
            // and 1000 units per em, emToHeight is 1.0. drawText multiplies the font size by it to
            // get the scale for glyphs measured in typeface heights.
            font.emToHeight = (float) (face->ascender - face->descender) / (float) face->units_per_EM;
            FT_Done_Face (face);
        }
        FT_Done_FreeType (library);
    }
#endif
    // The key is the trimmed family plus its weight, as fontFor builds it. Adding the same family
    // and weight again replaces the earlier font.
    fonts[family.trim() + (bold ? ":bold" : ":normal")] = font;
}

bool SvgFlattener::fail (const juce::String& reason)
{
    // Only the first reason is kept, so later failures while the recursion unwinds don't overwrite
    // it. fail always returns false, so callers can return its result.
    if (problem.isEmpty())
        problem = reason;
    return false;
}

bool SvgFlattener::flatten (const juce::String& svgText, std::vector<BakedDrawing::Shape>& shapes, int& width, int& height,
                            juce::String& error)
{
    // State from any earlier call is reset. Shapes are appended to the caller's vector through
    // output, not cleared from it.
    problem = {};
    byId.clear();
    output = &shapes;
    const auto svg = juce::parseXML (svgText);
    if (svg == nullptr || ! svg->hasTagName ("svg"))
    {
        error = "not an SVG picture";
        return false;
    }

    width = svg->getIntAttribute ("width");
    height = svg->getIntAttribute ("height");
    // A missing viewBox defaults to "0 0 width height". One that is present must match that text
    // exactly, so user units are pixels and no scaling is needed: width 200 and height 100 allow
    // "0 0 200 100" but refuse "0 0 400 200".
    const auto viewBox = numbersIn (svg->getStringAttribute ("viewBox", "0 0 " + juce::String (width) + " " + juce::String (height)));
    if (width <= 0 || height <= 0 || viewBox.joinIntoString (" ") != "0 0 " + juce::String (width) + " " + juce::String (height))
    {
        error = "the picture needs a width and a height in pixels, and a viewBox of the same size if any";
        return false;
    }

    // Indexes the whole tree before drawing, so use and url() can refer to elements that appear
    // later or sit in defs. A repeated id keeps the last element.
    std::function<void (const juce::XmlElement&)> index = [this, &index] (const juce::XmlElement& e)
    {
        if (e.hasAttribute ("id"))
            byId[e.getStringAttribute ("id")] = &e;
        for (auto* child : e.getChildIterator())
            index (*child);
    };
    index (*svg);

    const bool drawn = drawChildren (*svg, {}, Style {});
    error = problem;
    return drawn;
}

bool SvgFlattener::drawChildren (const juce::XmlElement& parent, const juce::AffineTransform& transform, const Style& style)
{
    // Text nodes between elements, such as white space, are skipped, and the first failure stops
    // the walk.
    for (auto* child : parent.getChildIterator())
        if (! child->isTextElement() && ! drawElement (*child, transform, style))
            return false;
    return true;
}

bool SvgFlattener::drawElement (const juce::XmlElement& e, const juce::AffineTransform& parentTransform, const Style& parentStyle)
{
    const auto tag = e.getTagNameWithoutNamespace();
    // These draw nothing where they stand. Gradients are read only through paintFor, and a use can
    // still reach an element inside defs by its id.
    if (tag == "defs" || tag == "linearGradient" || tag == "radialGradient" || tag == "title" || tag == "desc" || tag == "metadata")
        return true;

    for (const auto* refused : refusedAttributes)
        if (e.hasAttribute (refused))
            return fail ("<" + tag + "> has " + refused + ", which is not drawn here");

    juce::AffineTransform own;
    if (! parseTransform (e.getStringAttribute ("transform"), own))
        return fail ("<" + tag + "> has a transform of a kind not read here: " + e.getStringAttribute ("transform"));
    // The element's own transform applies to points first, then its parent's.
    auto transform = own.followedBy (parentTransform);
    const auto style = parentStyle.of (e);
    const auto opacity = opacityOf (e, "opacity");

    if (tag == "g" || tag == "use")
    {
        // A group's opacity applies to the group drawn as a whole, which
        // shapes drawn one by one cannot do.
        if (opacity < 1.0f)
            return fail ("<" + tag + "> has an opacity, which is drawn here only on single shapes");
        if (tag == "g")
            return drawChildren (e, transform, style);

        // href is preferred, with xlink:href as the fallback. The part after "#" is looked up in
        // byId.
        const auto link = e.getStringAttribute ("href", e.getStringAttribute ("xlink:href"));
        const auto target = byId.find (link.fromFirstOccurrenceOf ("#", false, false));
        if (! link.startsWithChar ('#') || target == byId.end())
            return fail ("<use> refers to nothing: " + link);
        // The use's x and y shift the target before the use's own transform. The target is then
        // drawn with the use's style as its parent, and its own transform and attributes apply on
        // top.
        transform = juce::AffineTransform::translation (attribute (e, "x"), attribute (e, "y")).followedBy (transform);
        return drawElement (*target->second, transform, style);
    }

    if (tag == "text")
        return drawText (e, transform, style);

    juce::Path path;
    if (tag == "rect")
    {
        const auto w = attribute (e, "width"), h = attribute (e, "height");
        // A missing radius reads as -1, and then the other one is copied: rx="4" alone gives 4 and
        // 4, ry="3" alone gives 3 and 3, and neither gives a plain rectangle. Each radius is
        // capped at half the side, so rx 10 on a width of 12 becomes 6.
        auto rx = attribute (e, "rx", -1.0f), ry = attribute (e, "ry", -1.0f);
        rx = rx < 0.0f ? juce::jmax (0.0f, ry) : rx;
        ry = ry < 0.0f ? rx : ry;
        if (rx > 0.0f)
            path.addRoundedRectangle (attribute (e, "x"), attribute (e, "y"), w, h, juce::jmin (rx, w / 2.0f), juce::jmin (ry, h / 2.0f));
        else
            path.addRectangle (attribute (e, "x"), attribute (e, "y"), w, h);
    }
    else if (tag == "circle")
        path = ellipse (attribute (e, "cx"), attribute (e, "cy"), attribute (e, "r"), attribute (e, "r"));
    else if (tag == "ellipse")
        path = ellipse (attribute (e, "cx"), attribute (e, "cy"), attribute (e, "rx"), attribute (e, "ry"));
    else if (tag == "line")
    {
        path.startNewSubPath (attribute (e, "x1"), attribute (e, "y1"));
        path.lineTo (attribute (e, "x2"), attribute (e, "y2"));
    }
    else if (tag == "polygon" || tag == "polyline")
        path = polygon (e.getStringAttribute ("points"), tag == "polygon");
    else if (tag == "path")
        path = juce::Drawable::parseSVGPath (e.getStringAttribute ("d"));
    else
        return fail ("<" + tag + "> is not drawn here");

    // The fill rule is read from the element itself and is not inherited.
    if (e.getStringAttribute ("fill-rule") == "evenodd")
        path.setUsingNonZeroWinding (false);

    auto shapeStyle = style;
    // The element's opacity is multiplied into both the fill's and the stroke's opacity.
    shapeStyle.fillOpacity *= opacity;
    shapeStyle.strokeOpacity *= opacity;
    return drawShape (e, path, transform, shapeStyle);
}

bool SvgFlattener::drawShape (const juce::XmlElement& e, const juce::Path& path, const juce::AffineTransform& transform, const Style& style)
{
    // The box is in the element's own coordinates, before its transform. paintFor maps
    // bounding-box gradient units onto it, and a stroke's gradient uses this same box.
    const auto box = path.getBounds();

    // A path whose bounds have no width or no height gets no fill shape. The fill is pushed before
    // the stroke, so the stroke is drawn over it.
    if (! isNone (style.fill) && box.getWidth() > 0.0f && box.getHeight() > 0.0f)
    {
        BakedDrawing::Shape shape { path, {} };
        shape.outline.applyTransform (transform);
        if (! paintFor (style.fill, style.fillOpacity, box, transform, shape.fill))
            return false;
        output->push_back (std::move (shape));
    }

    if (! isNone (style.stroke) && style.strokeWidth > 0.0f)
    {
        // The stroke is built in the element's coordinates and transformed afterwards, so a
        // non-uniform scale also stretches its width.
        const juce::PathStrokeType stroke (style.strokeWidth, style.join, style.cap);
        BakedDrawing::Shape shape;
        if (isNone (style.dashes))
            stroke.createStrokedPath (shape.outline, path, {}, strokeAccuracy);
        else
        {
            juce::Array<float> dashes;
            for (const auto& length : numbersIn (style.dashes))
                dashes.add (length.getFloatValue());
            // An odd list is repeated once to make it even: "4 2 1" becomes "4 2 1 4 2 1".
            if (dashes.size() % 2 != 0)
                dashes.addArray (juce::Array<float> (dashes));
            if (dashes.isEmpty() || std::any_of (dashes.begin(), dashes.end(), [] (float d) { return d <= 0.0f; }))
                return fail ("<" + e.getTagName() + "> has dashes of no length: " + style.dashes);
            stroke.createDashedStroke (shape.outline, path, dashes.getRawDataPointer(), dashes.size(), {}, strokeAccuracy);
        }
        shape.outline.applyTransform (transform);
        if (! paintFor (style.stroke, style.strokeOpacity, box, transform, shape.fill))
            return false;
        output->push_back (std::move (shape));
    }
    return true;
}

bool SvgFlattener::paintFor (const juce::String& paint, float opacity, const juce::Rectangle<float>& box,
                             const juce::AffineTransform& transform, juce::FillType& fill)
{
    // Any paint not starting with "url(" is read as a colour, and its alpha is multiplied by the
    // opacity.
    if (! paint.startsWith ("url("))
    {
        juce::Colour colour;
        if (! parseColour (paint, colour))
            return fail ("a colour not read here: " + paint);
        fill = juce::FillType (colour.withMultipliedAlpha (opacity));
        return true;
    }

    // "url(#shine)" gives the id "shine".
    const auto id = paint.fromFirstOccurrenceOf ("#", false, false).upToFirstOccurrenceOf (")", false, false).trim();
    const auto found = byId.find (id);
    if (found == byId.end())
        return fail ("a paint refers to nothing: " + paint);
    const auto& g = *found->second;
    const bool isRadial = g.hasTagName ("radialGradient");
    if (! isRadial && ! g.hasTagName ("linearGradient"))
        return fail ("the paint " + id + " is a <" + g.getTagName() + ">, which is not drawn here");
    for (const auto* refused : { "href", "xlink:href", "fx", "fy", "spreadMethod" })
        if (g.hasAttribute (refused))
            return fail ("the gradient " + id + " has " + refused + ", which is not drawn here");

    // Where the gradient's own coordinates lie: the shape's box, unless they
    // are the user's space, then its own transform.
    const bool userSpace = g.getStringAttribute ("gradientUnits") == "userSpaceOnUse";
    juce::AffineTransform own;
    if (! parseTransform (g.getStringAttribute ("gradientTransform"), own))
        return fail ("the gradient " + id + " has a transform not read here");
    // In bounding-box units the unit square is mapped onto the box. With a box at (10, 20) sized
    // 100 by 50, (0.5, 0.5) lands at (60, 45). The gradient's own transform comes first, then the
    // units, then the element's transform.
    const auto units =
        userSpace ? juce::AffineTransform() : juce::AffineTransform::scale (box.getWidth(), box.getHeight()).translated (box.getPosition());
    const auto toPicture = own.followedBy (units).followedBy (transform);

    juce::ColourGradient gradient;
    gradient.isRadial = isRadial;
    float previous = 0.0f;
    for (auto* stop : g.getChildWithTagNameIterator ("stop"))
    {
        juce::Colour colour;
        if (! parseColour (stop->getStringAttribute ("stop-color", "black"), colour))
            return fail ("the gradient " + id + " has a colour not read here");
        // Each stop lies at or after the one before it.
        previous = juce::jlimit (previous, 1.0f, attribute (*stop, "offset"));
        gradient.addColour (previous, colour.withMultipliedAlpha (opacityOf (*stop, "stop-opacity") * opacity));
    }
    if (gradient.getNumColours() == 0)
        return fail ("the gradient " + id + " has no stops");
    // The first and last colours are extended to 0 and 1, so a single red stop at 0.4 gives red at
    // 0, 0.4 and 1, holding each end colour beyond its stop.
    if (gradient.getColourPosition (0) > 0.0)
        gradient.addColour (0.0, gradient.getColour (0));
    if (gradient.getColourPosition (gradient.getNumColours() - 1) < 1.0)
        gradient.addColour (1.0, gradient.getColour (gradient.getNumColours() - 1));

    if (isRadial)
    {
        // Centre and radius default to 0.5, and point2 lies one radius to the right of the centre.
        // The whole fill carries toPicture, so on a box that isn't square the circle becomes an
        // ellipse.
        const juce::Point<float> centre (attribute (g, "cx", 0.5f), attribute (g, "cy", 0.5f));
        gradient.point1 = centre;
        gradient.point2 = centre.translated (attribute (g, "r", 0.5f), 0.0f);
        fill = juce::FillType (gradient);
        fill.transform = toPicture;
        return true;
    }

    // A linear gradient's lines of one colour stay parallel to those of its
    // own coordinates; it runs across them, from the first point to the line
    // through the second.
    const juce::Point<float> from (attribute (g, "x1"), attribute (g, "y1")), to (attribute (g, "x2", 1.0f), attribute (g, "y2"));
    // x1, y1 and y2 default to 0 and x2 to 1, running left to right. Under a non-uniform mapping,
    // lines of one colour stay parallel but stop being perpendicular to the mapped from-to line.
    // So point2 is found by projecting end - start onto the mapped perpendicular, across.
    const auto along = to - from;
    const juce::Point<float> start = from.transformedBy (toPicture), end = to.transformedBy (toPicture);
    // The lines of one colour run along the perpendicular of along. Only the transform's linear
    // part is applied, because this is a direction and not a point.
    const auto lineDirection = juce::Point<float> (-along.y, along.x).transformedBy (toPicture.withAbsoluteTranslation (0.0f, 0.0f));
    const juce::Point<float> across (-lineDirection.y, lineDirection.x);
    const auto acrossLength = across.getDistanceFromOrigin();
    // Fails when the two points coincide, or when the transform collapses the lines' direction.
    if (acrossLength <= 0.0f || along.isOrigin())
        return fail ("the gradient " + id + " has no direction");
    gradient.point1 = start;
    // For a 100 by 50 box at the origin going from (0, 0) to (1, 1), across is (-50, -100) and
    // point2 becomes (40, 80). The far corner (100, 50) still lands at position 1, and (0, 50)
    // lands at 0.5, as in the gradient's own units.
    gradient.point2 = start + across * ((end - start).getDotProduct (across) / (acrossLength * acrossLength));
    fill = juce::FillType (gradient);
    return true;
}

const SvgFlattener::Font* SvgFlattener::fontFor (const Style& style)
{
    // Families are tried in the listed order with their quotes removed. Each one must have a font
    // of exactly the style's weight, with no fallback to the other weight or to a generic family.
    for (auto family : juce::StringArray::fromTokens (style.fontFamily, ",", "\"'"))
    {
        const auto found = fonts.find (family.trim().unquoted() + (style.isBold() ? ":bold" : ":normal"));
        if (found != fonts.end() && found->second.typeface != nullptr)
            return &found->second;
    }
    fail ("no font file given for " + style.fontFamily + (style.isBold() ? ", bold" : ""));
    return nullptr;
}

bool SvgFlattener::collectRuns (const juce::XmlElement& e, const Style& style, std::vector<TextRun>& runs)
{
    // Flattens text nodes and nested tspans into runs in document order, each carrying its
    // inherited style.
    for (auto* child : e.getChildIterator())
    {
        if (child->isTextElement())
        {
            runs.push_back ({ collapsedSpace (child->getText()), style, 1.0f, 0.0f });
            continue;
        }
        if (! child->hasTagName ("tspan"))
            return fail ("<text> holds a <" + child->getTagName() + ">, which is not drawn here");
        for (const auto* refused : { "x", "y", "dy", "rotate", "transform", "opacity" })
            if (child->hasAttribute (refused))
                return fail ("<tspan> has " + juce::String (refused) + ", which is not drawn here");
        const auto first = runs.size();
        if (! collectRuns (*child, style.of (*child), runs))
            return false;
        // A tspan's dx moves the first run it produced. A tspan that produced no runs drops its
        // dx.
        if (runs.size() > first)
            runs[first].dx += attribute (*child, "dx");
    }
    return true;
}

bool SvgFlattener::drawText (const juce::XmlElement& e, const juce::AffineTransform& transform, const Style& style)
{
    if (! isNone (style.stroke))
        return fail ("a <text> has a stroke, which is not drawn here");
    // Only a single x and y for the whole line are read. Per-character placement is refused.
    if (numbersIn (e.getStringAttribute ("x")).size() > 1 || numbersIn (e.getStringAttribute ("y")).size() > 1 || e.hasAttribute ("dy")
        || e.hasAttribute ("rotate"))
        return fail ("a <text> places its characters one by one, which is not drawn here");

    std::vector<TextRun> runs;
    if (! collectRuns (e, style, runs))
        return false;
    // A text with no content draws nothing and still succeeds.
    if (runs.empty())
        return true;
    // Only the ends of the whole line are trimmed; spaces between runs are kept.
    runs.front().text = runs.front().text.trimStart();
    runs.back().text = runs.back().text.trimEnd();
    const auto opacity = opacityOf (e, "opacity");

    // Each run's glyphs where its font places them, with the run's letter
    // spacing between them but not at its ends, as the SVG renderer spaces
    // letters; then the whole line moved to its anchor.
    struct Placed
    {
        juce::Path outline;
        const TextRun* run;
    };
    std::vector<Placed> placed;
    // x is the pen position along the line, measured from 0 before the anchor shift.
    float x = 0.0f;
    for (const auto& run : runs)
    {
        const auto* font = fontFor (run.style);
        if (font == nullptr)
            return false;
        x += run.dx;
        // Glyph outlines and offsets come in units of the typeface height, so everything is scaled
        // by this height in pixels.
        const auto height = run.style.fontSize * font->emToHeight;
        juce::Array<int> glyphs;
        juce::Array<float> offsets;
        font->typeface->getGlyphPositions (run.text, glyphs, offsets);
        juce::Path outline;
        for (int i = 0; i < glyphs.size(); ++i)
        {
            juce::Path glyph;
            font->typeface->getOutlineForGlyph (glyphs[i], glyph);
            outline.addPath (
                glyph,
                juce::AffineTransform::scale (height).translated (x + offsets[i] * height + (float) i * run.style.letterSpacing, 0.0f));
        }
        if (! glyphs.isEmpty())
            x += offsets.getLast() * height + (float) (glyphs.size() - 1) * run.style.letterSpacing;
        placed.push_back ({ outline, &run });
    }

    // The line's full width, including dx moves, sets the anchor: a width of 120 shifts by -60 for
    // "middle" and by -120 for "end".
    const auto shift = style.textAnchor == "middle" ? -x / 2.0f : style.textAnchor == "end" ? -x : 0.0f;
    const auto toPicture = juce::AffineTransform::translation (attribute (e, "x") + shift, attribute (e, "y")).followedBy (transform);
    for (auto& [outline, run] : placed)
    {
        // Runs that are only spaces have empty outlines, and those and runs filled with none add
        // no shape. Each other run becomes one shape, in order.
        if (outline.isEmpty() || isNone (run->style.fill))
            continue;
        BakedDrawing::Shape shape { outline, {} };
        shape.outline.applyTransform (toPicture);
        // The box given for gradient units is the run's own outline in line coordinates, so a
        // bounding-box gradient spans that run rather than the whole text.
        if (! paintFor (run->style.fill, run->style.fillOpacity * opacity, outline.getBounds(), toPicture, shape.fill))
            return false;
        output->push_back (std::move (shape));
    }
    return true;
}
