#pragma once

#include "pickers/BakedDrawing.h"

// Rewrites a drawing's shapes into fewer and cheaper ones that draw the same
// picture, since the editor pays for every shape on every paint:
// - a shape wholly under a later opaque one is left out, and where a later
//   opaque shape covers much of a simple one, that part is cut out of it, so
//   its pixels are not blended only to be painted over;
// - a shape joins the batch of an earlier one with the same fill when no
//   shape drawn between them reaches it and it reaches no member of that
//   batch: drawing it earlier then changes nothing, and the batch is drawn
//   as one outline (a picture's knobs, keys and labels share their layers).
// Gradients that are the same in the picture's coordinates count as the same
// fill, such as vertical ones over the same rows at different places.
class ShapeBatcher
{
public:
    static std::vector<BakedDrawing::Shape> batched (const std::vector<BakedDrawing::Shape>& shapes);
};
