#include "ShapeBatcher.h"

#include <algorithm>
#include <optional>

namespace
{
using Shape = BakedDrawing::Shape;
using Box = juce::Rectangle<float>;

// How far past its outline a shape's antialiased edge may touch pixels, in
// the picture's pixels, at the smallest size the picture is shown (100 %),
// with some to spare.
constexpr float edgeReach = 1.5f;

// A cut-out smaller than this saves less than the edges it adds cost.
constexpr float smallestCutOut = 100.0f;

// The renderer's table of a shape's edges has a row for each row of pixels
// the shape spans, as wide as its busiest row: a batch spanning far more
// rows than its members, such as labels all over the picture, would need a
// large one, which the heap keeps.
constexpr float tallestBatch = 64.0f;

bool isOpaque (const juce::FillType& fill)
{
    if (fill.isGradient())
        return fill.getOpacity() >= 1.0f && fill.gradient->isOpaque();
    return fill.colour.isOpaque();
}

float area (const Box& box) { return box.getWidth() * box.getHeight(); }

// A convex outline of one closed piece, as its corners in order.
struct ConvexOutline
{
    std::vector<juce::Point<float>> corners;
    float turn = 0.0f; // the sign of its turning, +1 or -1

    bool contains (juce::Point<float> p) const
    {
        for (size_t i = 0; i < corners.size(); ++i)
        {
            const auto a = corners[i], b = corners[(i + 1) % corners.size()];
            if (turn * ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x)) < -1.0e-4f)
                return false;
        }
        return true;
    }

    bool contains (const Box& box) const
    {
        return contains (box.getTopLeft()) && contains (box.getTopRight()) && contains (box.getBottomLeft())
            && contains (box.getBottomRight());
    }
};

std::optional<ConvexOutline> convexOutline (const juce::Path& path)
{
    int pieces = 0;
    for (juce::Path::Iterator element (path); element.next();)
        pieces += element.elementType == juce::Path::Iterator::startNewSubPath ? 1 : 0;
    if (pieces != 1)
        return std::nullopt;

    ConvexOutline outline;
    for (juce::PathFlatteningIterator line (path, {}, 0.02f); line.next();)
    {
        if (juce::Point<float> (line.x2 - line.x1, line.y2 - line.y1).getDistanceSquaredFromOrigin() > 1.0e-8f)
            outline.corners.push_back ({ line.x1, line.y1 });
    }
    const auto n = outline.corners.size();
    if (n < 3)
        return std::nullopt;

    // Convex: every corner turns the same way, and all of them once round.
    double turning = 0.0;
    for (size_t i = 0; i < n; ++i)
    {
        const auto a = outline.corners[i], b = outline.corners[(i + 1) % n], c = outline.corners[(i + 2) % n];
        const auto cross = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
        if (std::abs (cross) > 1.0e-6f)
        {
            const auto sign = cross > 0.0f ? 1.0f : -1.0f;
            if (outline.turn != 0.0f && sign != outline.turn)
                return std::nullopt;
            outline.turn = sign;
        }
        turning += std::atan2 ((double) cross, (double) ((b.x - a.x) * (c.x - b.x) + (b.y - a.y) * (c.y - b.y)));
    }
    if (outline.turn == 0.0f || std::abs (std::abs (turning) - 2.0 * juce::MathConstants<double>::pi) > 0.01)
        return std::nullopt;
    return outline;
}

// The largest box found inside a convex outline, about the middle of its
// bounds: shrunk alike on every side (rounded rectangles), or in proportion
// (ellipses); nothing if the middle is outside.
std::optional<Box> boxInside (const juce::Path& path)
{
    const auto outline = convexOutline (path);
    const auto bounds = path.getBounds();
    if (! outline || ! outline->contains (bounds.getCentre()))
        return std::nullopt;

    const auto largest = [&] (auto boxFor)
    {
        float inside = 1.0f, outside = 0.0f; // shares of the way from the middle to the bounds
        if (outline->contains (boxFor (1.0f)))
            return boxFor (1.0f);
        for (int step = 0; step < 30; ++step)
        {
            const auto middle = (inside + outside) / 2.0f;
            (outline->contains (boxFor (middle)) ? outside : inside) = middle;
        }
        return boxFor (outside);
    };
    const auto shrunkAlike = largest (
        [&] (float share)
        {
            const auto inset = (1.0f - share) * juce::jmin (bounds.getWidth(), bounds.getHeight()) / 2.0f;
            return bounds.reduced (inset);
        });
    const auto shrunkInProportion =
        largest ([&] (float share) { return bounds.withSizeKeepingCentre (bounds.getWidth() * share, bounds.getHeight() * share); });
    return area (shrunkAlike) >= area (shrunkInProportion) ? shrunkAlike : shrunkInProportion;
}

// Vertical or horizontal linear gradients depend on one coordinate only:
// their points are moved along the other to one place, so that the same
// gradient at different places is the same fill.
juce::FillType sameWherever (juce::FillType fill)
{
    if (! fill.isGradient() || fill.gradient->isRadial || ! fill.transform.isIdentity())
        return fill;
    auto& gradient = *fill.gradient;
    if (gradient.point1.x == gradient.point2.x)
        gradient.point1.x = gradient.point2.x = 0.0f;
    else if (gradient.point1.y == gradient.point2.y)
        gradient.point1.y = gradient.point2.y = 0.0f;
    return fill;
}

// Leaves out what later opaque shapes hide, and cuts out of a convex shape
// the boxes that later opaque shapes hide of it.
std::vector<Shape> withoutHiddenParts (const std::vector<Shape>& shapes)
{
    // Where each opaque shape surely covers every pixel it touches.
    std::vector<std::optional<Box>> covered (shapes.size());
    for (size_t i = 0; i < shapes.size(); ++i)
        if (isOpaque (shapes[i].fill))
            if (const auto inside = boxInside (shapes[i].outline);
                inside && inside->getWidth() > 2.0f * edgeReach && inside->getHeight() > 2.0f * edgeReach)
                covered[i] = inside->reduced (edgeReach);

    std::vector<Shape> result;
    for (size_t i = 0; i < shapes.size(); ++i)
    {
        const auto bounds = shapes[i].outline.getBounds();
        bool hidden = false;
        for (size_t j = i + 1; j < shapes.size() && ! hidden; ++j)
            hidden = covered[j] && covered[j]->contains (bounds);
        if (hidden)
            continue;

        // An opaque colour is filled nearly as fast as it is skipped, and
        // each cut-out adds edges to every row it spans.
        auto shape = shapes[i];
        const auto inside = boxInside (shape.outline);
        if (inside && (shape.fill.isGradient() || ! shape.fill.colour.isOpaque()))
        {
            // The largest hidden boxes first, apart from each other, as
            // holes: a convex outline of one piece with boxes inside it
            // draws as the outline less the boxes with the even-odd rule.
            std::vector<Box> cutOuts;
            for (size_t j = i + 1; j < shapes.size(); ++j)
                if (covered[j])
                    if (const auto cut = inside->reduced (0.25f).getIntersection (*covered[j]); area (cut) >= smallestCutOut)
                        cutOuts.push_back (cut);
            std::sort (cutOuts.begin(), cutOuts.end(), [] (const Box& a, const Box& b) { return area (a) > area (b); });
            std::vector<Box> chosen;
            for (const auto& cut : cutOuts)
                if (std::none_of (chosen.begin(), chosen.end(),
                                  [&cut] (const Box& other) { return other.expanded (1.0f).intersects (cut); }))
                    chosen.push_back (cut);
            for (const auto& cut : chosen)
                shape.outline.addRectangle (cut);
            if (! chosen.empty())
                shape.outline.setUsingNonZeroWinding (false);
        }
        result.push_back (std::move (shape));
    }
    return result;
}

struct Batch
{
    Shape shape;
    Box bounds;               // of all its members
    std::vector<Box> members; // each member's bounds

    bool reaches (const Box& area) const
    {
        return bounds.intersects (area)
            && std::any_of (members.begin(), members.end(), [&area] (const Box& member) { return member.intersects (area); });
    }
};
} // namespace

std::vector<BakedDrawing::Shape> ShapeBatcher::batched (const std::vector<BakedDrawing::Shape>& shapes)
{
    std::vector<Batch> batches;
    for (auto shape : withoutHiddenParts (shapes))
    {
        shape.fill = sameWherever (shape.fill);
        const auto bounds = shape.outline.getBounds();
        // Apart by more than an edge's reach, two shapes share no pixel.
        const auto reach = bounds.expanded (1.0f);

        // The earliest batch it may join: the same parts of the next key
        // then join those of the first, past the batches of other layers.
        auto joined = batches.end();
        for (auto batch = batches.rbegin(); batch != batches.rend() && ! batch->reaches (reach); ++batch)
            if (batch->shape.fill == shape.fill && batch->shape.outline.isUsingNonZeroWinding() == shape.outline.isUsingNonZeroWinding()
                && batch->bounds.getUnion (bounds).getHeight() <= juce::jmax (tallestBatch, batch->bounds.getHeight(), bounds.getHeight()))
                joined = std::prev (batch.base());

        if (joined == batches.end())
        {
            batches.push_back ({ shape, bounds, { bounds } });
            continue;
        }
        joined->shape.outline.addPath (shape.outline);
        joined->bounds = joined->bounds.getUnion (bounds);
        joined->members.push_back (bounds);
    }

    std::vector<Shape> result;
    result.reserve (batches.size());
    for (auto& batch : batches)
        result.push_back (std::move (batch.shape));
    return result;
}
