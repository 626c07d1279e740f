/*
 * Checks the SettingNames functions that turn control ids, parameter and global numbers, modes and
 * values into the text the panel shows. All cases sit in one table and are compared in a single
 * loop. Values that have no name in their box's items fall back to the plain number.
 */
#include "panel/SettingNames.h"

#include "link/ValueCache.h"

#include <gtest/gtest.h>

using namespace SettingNames;

TEST (SettingNames, NamesAndValuesAsThePanelShowsThem)
{
    struct Case
    {
        const char* what;
        juce::String shown, expected;
    };
    // Notes are named with middle C as C3, so the octave is the note divided by 12, minus 2. For
    // example, 127 gives 10 - 2 = 8 with remainder 7, which is G8, and 0 gives C-2. Channels are
    // shown counted from 1, so a stored 9 reads as 10, and 65 reads as Global for a control. The
    // fourth argument of controlValue is the control's mode; an option's name depends on it, and
    // without a mode the option is shown as a number.
    const Case cases[] = {
        { "a control", controlName (0x30), "1 - Volume" },
        { "a control the panel does not edit", controlName (0x42), "control 66" },
        { "the labels", parameterLabel (3) + " | " + parameterLabel (6) + " | " + globalLabel (6) + " | " + curveLabel (3),
          "CC number | Option | Channel | Pad Vel curve" },
        { "the number's label, by mode", numberLabel (9) + " | " + numberLabel (10) + " | " + numberLabel (12) + " | " + numberLabel (-1),
          "Note | Note | CC number | CC number" },
        { "notes, middle C being C3", noteName (0) + " " + noteName (36) + " " + noteName (60) + " " + noteName (61) + " " + noteName (127),
          "C-2 C1 C3 C#3 G8" },
        { "a note mode's items", numberItems (9)[36] + " | " + numberItems (14)[36], "36 - C1 | 36 - Foot Controller LSB" },
        { "a global and a curve the column does not show", globalLabel (2) + " | " + curveLabel (0), "global 2 | curve 0" },
        // The mode box shows modes 1 and 2 under one item; a value is named for itself.
        { "a mode", controlValue (0x30, 1, 2, 2), "Rel. Control" },
        { "a channel, counted from 1", controlValue (0x70, 2, 9, 9), "10" },
        { "the global channel", controlValue (0x70, 2, 65, 9), "Global" },
        { "a number, as it is", controlValue (0x30, 3, 7, 1), "7" },
        { "a knob's option in a continuous mode", controlValue (0x30, 6, 1, 1), "Relative #1" },
        { "a strip's, which has no option box there", controlValue (0x40, 6, 1, 1), "1" },
        { "an option after the mode it goes with", controlValue (0x70, 6, 0, 9), "Toggle" },
        { "an option past its box's items", controlValue (0x70, 6, 5, 9), "5" },
        { "an option without a mode", controlValue (0x70, 6, 1, ValueCache::missing), "1" },
        { "the global channel's global", globalValue (6, 4), "5" },
        { "a global channel no box offers", globalValue (6, 65), "65" },
        { "another global", globalValue (3, -1), "-1" },
        { "knob acceleration", curveValue (4, 2), "Fast" },
        { "a velocity curve", curveValue (1, 1), "Logarithmic" },
        { "a curve past its items", curveValue (3, 9), "9" },
    };
    // Each failure reports its case's description.
    for (const auto& c : cases)
        EXPECT_EQ (c.shown, c.expected) << c.what;
}
