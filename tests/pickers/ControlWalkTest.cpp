#include "pickers/ControlWalk.h"
#include "pickers/Vorlo25CtrlPickerComponent.h"

#include <gtest/gtest.h>

namespace
{
using Direction = ControlWalk::Direction;

// The Vorlo's widget table, its widgets named by what they stand for.
class VorloWalk : public ::testing::Test
{
protected:
    int indexOf (const std::string& identifierText) const
    {
        for (size_t i = 0; i < model.numWidgets; ++i)
            if (identifierText == model.widgets[i].identifierText)
                return (int) i;
        ADD_FAILURE() << "no widget " << identifierText;
        return -1;
    }
    std::string nameOf (int index) const { return index < 0 ? "none" : model.widgets[(size_t) index].identifierText; }

    std::vector<std::vector<std::string>> rowNames() const
    {
        std::vector<std::vector<std::string>> names;
        for (const auto& row : walk.getRows())
        {
            names.emplace_back();
            for (const int index : row)
                names.back().push_back (nameOf (index));
        }
        return names;
    }

    const OxCtrlPickerComponent::Model& model = Vorlo25CtrlPickerComponent::getModel();
    const ControlWalk walk = OxCtrlPickerComponent::walkOf (model);
};
} // namespace

TEST_F (VorloWalk, TheRowsAreTheKnobRowsThePadsWithTheOctaveButtonsAndTheStripsWithoutShift)
{
    const std::vector<std::vector<std::string>> expected {
        { "0x50", "0x30", "0x01", "0x02", "0x09", "0x0B", "0x0C", "0x0D", "0x0E" }, // the pedal input beside the first knobs
        { "0x33", "0x03", "0x04", "0x0A", "0x05", "0x06", "0x07", "0x08" },
        { "0x20", "0x21", "0x70-0x78", "0x71-0x79", "0x72-0x7A", "0x73-0x7B", "0x74-0x7C", "0x75-0x7D", "0x76-0x7E", "0x77-0x7F" },
        { "0x41", "0x40" },
    };
    EXPECT_EQ (rowNames(), expected);
}

TEST_F (VorloWalk, ArrowsGoAlongARowAndToTheNearestControlOfTheNextRowWrappingAtTheEnds)
{
    struct Case
    {
        const char* from;
        Direction direction;
        const char* to;
    };
    const Case cases[] = {
        { "0x30", Direction::right, "0x01" },     // knob 1 to knob 2
        { "0x0E", Direction::right, "0x50" },     // past knob 8: the row's first, the pedal
        { "0x50", Direction::left, "0x0E" },      // and back
        { "0x30", Direction::down, "0x33" },      // knob 1 to knob 9 below it
        { "0x33", Direction::down, "0x70-0x78" }, // knob 9 to pad 1
        { "0x77-0x7F", Direction::down, "0x40" }, // pad 8 to the nearer strip
        { "0x40", Direction::down, "0x30" },      // past the bottom: the top row, knob 1 nearest
        { "0x30", Direction::up, "0x40" },        // past the top: the strips
        { "0x70-0x78", Direction::left, "0x21" }, // pad 1 to the octave button beside it
        { "0x20", Direction::left, "0x77-0x7F" }, // past the row's start
        { "0x41", Direction::right, "0x40" },     // pitch strip to modulation strip
        { "0x40", Direction::right, "0x41" },     // and round
        { "0x0E", Direction::up, "0x40" },        // knob 8 up past the top
        { "0x20", Direction::up, "0x33" },        // octave button to the knob nearest above
        { "0x08", Direction::down, "0x77-0x7F" }, // knob 16 to pad 8
        { "Shift", Direction::right, "0x50" },    // Shift is never the start of a walk
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::string (c.from) + " " + std::to_string ((int) c.direction));
        EXPECT_EQ (nameOf (walk.next (indexOf (c.from), c.direction)), c.to);
    }
}

TEST_F (VorloWalk, EveryWidgetButShiftIsReachedOnceAlongTheRows)
{
    size_t walked = 0;
    for (const auto& row : walk.getRows())
    {
        // Right from the first comes back to it after the whole row.
        int at = row.front();
        for (size_t step = 0; step < row.size(); ++step)
        {
            EXPECT_NE (nameOf (at), "Shift");
            at = walk.next (at, Direction::right);
        }
        EXPECT_EQ (at, row.front());
        walked += row.size();
    }
    EXPECT_EQ (walked, model.numWidgets - 1);
}

TEST (ControlWalk, FromNoSelectionEveryArrowGoesToTheTopLeftControl)
{
    using R = juce::Rectangle<int>;
    const ControlWalk walk ({ R (100, 50, 10, 10), R (0, 0, 10, 10), R (50, 2, 10, 10) });
    for (const auto direction : { Direction::left, Direction::right, Direction::up, Direction::down })
        EXPECT_EQ (walk.next (-1, direction), 1);
}

TEST (ControlWalk, AnEqualDistanceGoesLeftAndOneWidgetWrapsOntoItself)
{
    using R = juce::Rectangle<int>;
    const ControlWalk walk ({ R (10, 0, 10, 10), R (0, 20, 10, 10), R (20, 20, 10, 10) });
    EXPECT_EQ (walk.next (0, Direction::down), 1);
    EXPECT_EQ (walk.next (0, Direction::right), 0);
    EXPECT_EQ (walk.next (0, Direction::up), 1);
}

TEST (ControlWalk, APictureWithNothingToSelectWalksNowhere)
{
    const ControlWalk walk ({ juce::Rectangle<int>() });
    EXPECT_TRUE (walk.getRows().empty());
    EXPECT_EQ (walk.next (-1, Direction::right), -1);
    EXPECT_EQ (walk.next (0, Direction::down), -1);
}
