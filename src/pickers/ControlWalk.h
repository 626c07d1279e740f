#pragma once

#include "JuceIncludes.h"

#include <vector>

// Walking a picture's controls with the arrow keys. The widgets fall into
// rows by where they sit: widgets whose heights overlap, directly or through
// one another, make a row, ordered left to right. Left and right go along a
// row, up and down to the control of the next row nearest in position, and
// past either end the walk wraps.
class ControlWalk
{
public:
    enum class Direction
    {
        left,
        right,
        up,
        down
    };

    // The widgets' places on the picture, in their table's order; a widget
    // with an empty place is never walked to.
    explicit ControlWalk (std::vector<juce::Rectangle<int>> places);

    // The widget (its index in the table) that the walk reaches from the
    // widget from. From none (-1) or one not walked to, every direction goes
    // to the first widget of the top row. -1 when there is none.
    int next (int from, Direction direction) const;

    // The rows, top to bottom, each left to right, as indices in the table.
    const std::vector<std::vector<int>>& getRows() const noexcept { return rows; }

private:
    // The row and the place in it of a widget, or -1, -1.
    std::pair<int, int> find (int widget) const;

    std::vector<juce::Rectangle<int>> places;
    std::vector<std::vector<int>> rows;
};
