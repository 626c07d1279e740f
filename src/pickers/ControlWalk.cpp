/*
 * Builds rows of widget indices from their places, then steps through them. The constructor sorts
 * non-empty places by top edge, groups overlapping ones into rows, and orders each row by centre
 * x. next finds the widget's row and column, then moves within the row or to the row above or
 * below.
 */
#include "pickers/ControlWalk.h"

#include <algorithm>
#include <numeric>

ControlWalk::ControlWalk (std::vector<juce::Rectangle<int>> widgetPlaces) : places (std::move (widgetPlaces))
{
    std::vector<int> byTop;
    for (int i = 0; i < (int) places.size(); ++i)
        if (! places[(size_t) i].isEmpty())
            byTop.push_back (i);
    // A stable sort keeps table order among widgets with equal tops.
    std::stable_sort (byTop.begin(), byTop.end(), [this] (int a, int b) { return places[(size_t) a].getY() < places[(size_t) b].getY(); });

    // Taken from the top, a widget that starts above the row's lowest edge so
    // far belongs to it.
    int rowBottom = 0;
    for (const int widget : byTop)
    {
        const auto& place = places[(size_t) widget];
        // Touching edges do not overlap: places spanning y 0–20 and 10–30 share a row, but one
        // starting at 30 opens a new row.
        if (rows.empty() || place.getY() >= rowBottom)
        {
            rows.emplace_back();
            rowBottom = place.getBottom();
        }
        rows.back().push_back (widget);
        rowBottom = std::max (rowBottom, place.getBottom());
    }

    for (auto& row : rows)
        std::stable_sort (row.begin(), row.end(),
                          [this] (int a, int b) { return places[(size_t) a].getCentreX() < places[(size_t) b].getCentreX(); });
}

std::pair<int, int> ControlWalk::find (int widget) const
{
    for (size_t r = 0; r < rows.size(); ++r)
        if (const auto at = std::find (rows[r].begin(), rows[r].end(), widget); at != rows[r].end())
            return { (int) r, (int) (at - rows[r].begin()) };
    // Widgets with empty places were never put in a row, so they land here too.
    return { -1, -1 };
}

int ControlWalk::next (int from, Direction direction) const
{
    if (rows.empty())
        return -1;

    const auto [row, column] = find (from);
    // Every row gets a widget when it is created, so front() of the first row exists.
    if (row < 0)
        return rows.front().front();

    // Adding size first keeps negative steps in range: wrap (-1, 4) gives 3.
    const auto wrap = [] (int index, int size) { return (index + size) % size; };
    const auto& inRow = rows[(size_t) row];

    switch (direction)
    {
        case Direction::left: return inRow[(size_t) wrap (column - 1, (int) inRow.size())];
        case Direction::right: return inRow[(size_t) wrap (column + 1, (int) inRow.size())];
        case Direction::up:
        case Direction::down: break;
    }

    // The nearest by the middles across; of two as near, the left one.
    const auto& target = rows[(size_t) wrap (row + (direction == Direction::up ? -1 : 1), (int) rows.size())];
    const int x = places[(size_t) from].getCentreX();
    // min_element keeps the first of equal distances, and the row is sorted left to right.
    return *std::min_element (target.begin(), target.end(),
                              [&] (int a, int b)
                              { return std::abs (places[(size_t) a].getCentreX() - x) < std::abs (places[(size_t) b].getCentreX() - x); });
}
