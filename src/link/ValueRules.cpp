/*
 * Decides whether a value fits a control parameter, a global or a curve, and words why when it
 * does not. A control's mode must be below numModes, its channel 0 to 15 or one of the named
 * channel values, and parameters 3 to 6 a data byte. A global or curve with a box of items, the
 * global channel with 16 and the knob acceleration and two velocity curves with 3 or 4, takes only
 * an index below that count; every other index takes any signed 16-bit value. Each whyNot function
 * returns empty exactly when its fits function accepts, so callers can test for emptiness.
 */
#include "link/ValueRules.h"

#include "protocol/OrvaneMidiMessage49.h"

namespace ValueRules
{
namespace
{
constexpr int numChannels = 16;
constexpr int globalChannel = OrvaneMidiMessage49::globalMidiChannel;
constexpr int velocityCurve = 1, padCurve = 3, knobAccelCurve = 4;

struct NamedChannel
{
    int value;
    const char* name;
};

// The channel values beyond 0 to 15 that parameter 2 accepts; fitsControl tests them through
// namedChannel giving a non-empty label.
constexpr NamedChannel namedChannels[] = {
    { 0x40, "Lwr - 0x40" },
    { globalChannelValue, "Master - 0x41" },
    { 0x7E, "All - 0x7E" },
    { 0x7F, "Pnl - 0x7F" },
};

bool isSixteenBits (int value) { return value >= -32768 && value <= 32767; }

// How many items the box of a global or a curve offers; none for those that
// are kept as they come.
int itemsOfGlobal (int index) { return index == globalChannel ? numChannels : 0; }

// Zero means no box: the value is checked only as 16 bits.
int itemsOfCurve (int index)
{
    switch (index)
    {
        case knobAccelCurve: return 3;
        case velocityCurve:
        case padCurve: return 4;
        default: return 0;
    }
}

// Example: knob acceleration has 3 items, so 0, 1 and 2 fit and 3 does not; curve 2 has none, so
// anything from -32768 to 32767 fits.
bool fitsItems (int items, int value) { return items == 0 ? isSixteenBits (value) : juce::isPositiveAndBelow (value, items); }
} // namespace

bool fitsControl (int parameter, int value)
{
    switch (parameter)
    {
        case 1: return juce::isPositiveAndBelow (value, numModes);
        case 2: return juce::isPositiveAndBelow (value, numChannels) || namedChannel (value).isNotEmpty();
        case 3:
        case 4:
        case 5:
        case 6: return OrvaneMidiMessage49::isDataByte (value);
        default: return false;
    }
}

bool fitsGlobal (int index, int value) { return fitsItems (itemsOfGlobal (index), value); }

bool fitsCurve (int index, int value) { return fitsItems (itemsOfCurve (index), value); }

juce::String whyNotControl (int parameter, int value)
{
    if (fitsControl (parameter, value))
        return {};

    const juce::String number (value);
    switch (parameter)
    {
        case 1: return "mode " + number + " is not a mode (0 to 14)";
        case 2: return "channel " + number + " is not a channel (0 to 15, 64, 65 for the global channel, 126 or 127)";
        case 3: return "number " + number + " is not a number from 0 to 127";
        case 4: return "min/LSB " + number + " is not a value from 0 to 127";
        case 5: return "max/MSB " + number + " is not a value from 0 to 127";
        case 6: return "option " + number + " is not an option from 0 to 127";
        default: return "parameter " + juce::String (parameter) + " is not a parameter of a control";
    }
}

juce::String whyNotGlobal (int index, int value)
{
    if (fitsGlobal (index, value))
        return {};
    if (index == globalChannel)
        return "the global channel " + juce::String (value) + " is not a channel (0 to 15 for channels 1 to 16)";
    return "global " + juce::String (index) + " = " + juce::String (value) + " does not fit in 16 bits";
}

juce::String whyNotCurve (int index, int value)
{
    if (fitsCurve (index, value))
        return {};

    // The range text is used only by the three curves that have items.
    const auto range = " (0 to " + juce::String (itemsOfCurve (index) - 1) + ")";
    switch (index)
    {
        case knobAccelCurve: return "the knob acceleration " + juce::String (value) + " is not one of its items" + range;
        case velocityCurve: return "the velocity curve " + juce::String (value) + " is not one of its items" + range;
        case padCurve: return "the pad velocity curve " + juce::String (value) + " is not one of its items" + range;
        default: return "curve " + juce::String (index) + " = " + juce::String (value) + " does not fit in 16 bits";
    }
}

// A linear search over the four entries; any other value gives an empty string.
juce::String namedChannel (int channel)
{
    for (const auto& named : namedChannels)
        if (named.value == channel)
            return named.name;
    return {};
}
} // namespace ValueRules
