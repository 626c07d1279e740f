/*
 * Turns the keyboard's settings into the words the panel shows: names for controls, parameters,
 * globals and curves, item lists for the boxes, and text for a stored value. Item lists are
 * rebuilt on each call, and a value with no matching item falls back to its digits through itemOr.
 * Control names and whether a control is a knob come from one table, built on first use.
 */
#include "panel/SettingNames.h"

#include "link/ValueCache.h"
#include "panel/ControlTable.h"
#include "panel/ControllerNames.h"

namespace SettingNames
{
namespace
{
// Channel items 1 to 16 take indices 0 to 15, and the Global item follows at index 16.
constexpr int numChannels = 16;
// Note items cover 0 to 127.
constexpr int numNumbers = 128;
// Middle C (note 60) is C3, as JUCE and many keyboards and sequencers
// number it; the pads' default note 36 is then C1.
constexpr int octaveOfMiddleC = 3;

const ControlTable& controlTable()
{
    // Built once, on the first call, as a function-local static.
    static const auto table = buildControlTable();
    return table;
}

juce::String itemOr (const juce::StringArray& items, int index, int value)
{
    // Any index outside the list, negative included, shows the raw value: index 20 into the 17
    // channel items gives the value's digits.
    return juce::isPositiveAndBelow (index, items.size()) ? items[index] : juce::String (value);
}
} // namespace

juce::String controlName (int id)
{
    const auto& table = controlTable();
    const auto found = table.find ((juce::int16) id);
    // Ids missing from the table fall back to ValueCache's own description.
    return found != table.end() ? found->second.name : ValueCache::describeControl (id);
}

juce::String parameterLabel (int parameter)
{
    switch (parameter)
    {
        case 1: return "Mode";
        case 2: return "Channel";
        case 3: return "CC number";
        case 4: return "Min / LSB";
        case 5: return "Max / MSB";
        case 6: return "Option";
        default: return "parameter " + juce::String (parameter);
    }
}

// Only a note-kind mode relabels the number; every other mode reads "CC number".
juce::String numberLabel (int mode) { return ModeRules::numberKindFor (mode) == ModeRules::NumberKind::note ? "Note" : parameterLabel (3); }

juce::String globalLabel (int index) { return index == globalChannel ? "Channel" : "global " + juce::String (index); }

juce::String curveLabel (int index)
{
    switch (index)
    {
        case knobAccelCurve: return "Knob accel";
        case velocityCurve: return "Velocity curve";
        case padCurve: return "Pad Vel curve";
        default: return "curve " + juce::String (index);
    }
}

juce::StringArray channelItems()
{
    juce::StringArray items;
    for (int channel = 1; channel <= numChannels; ++channel)
        items.add (juce::String (channel));
    items.add ("Global");
    return items;
}

juce::StringArray optionItems (ModeRules::OptionBox box)
{
    switch (box)
    {
        case ModeRules::OptionBox::toggle: return { "Toggle", "Gate" };
        case ModeRules::OptionBox::encoding: return { "Absolute", "Relative #1", "Relative #2", "Relative #3" };
        case ModeRules::OptionBox::nrpn: return { "NRPN", "RPN" };
        case ModeRules::OptionBox::hold: return { "Standard", "Hold" };
        case ModeRules::OptionBox::none: break;
    }
    return {};
}

juce::StringArray curveItems (int index)
{
    switch (index)
    {
        case knobAccelCurve: return { "Slow (off)", "Medium", "Fast" };
        case velocityCurve:
        case padCurve: return { "Linear", "Logarithmic", "Exponential", "Full" };
        default: return {};
    }
}

juce::StringArray numberItems (int mode)
{
    // Any mode whose number kind is not note gets the controller list.
    if (ModeRules::numberKindFor (mode) != ModeRules::NumberKind::note)
        return controllerItemTexts();

    juce::StringArray items;
    for (int note = 0; note < numNumbers; ++note)
        items.add (numberItem (mode, note));
    return items;
}

juce::String numberItem (int mode, int number)
{
    if (ModeRules::numberKindFor (mode) != ModeRules::NumberKind::note)
        return controllerItemText (number);
    // Each item joins the number and the note name with sharps, so 61 gives "61 - C#3".
    return juce::String (number) + " - " + noteName (number);
}

juce::String noteName (int note) { return juce::MidiMessage::getMidiNoteName (note, true, true, octaveOfMiddleC); }

// mode matters only for option values, which are named by the option box the mode calls for;
// parameters 3 to 5 show their digits.
juce::String controlValue (int id, int parameter, int value, int mode)
{
    switch (parameter)
    {
        case 1: return ModeRules::modeName (value);
        case 2: return itemOr (channelItems(), ModeRules::channelToItemIndex (value), value);
        case 6:
        {
            const auto& table = controlTable();
            const auto found = table.find ((juce::int16) id);
            // A control missing from the table counts as not a knob.
            const bool isKnob = found != table.end() && found->second.isKnob;
            return itemOr (optionItems (ModeRules::optionBoxFor (mode, isKnob)), value, value);
        }
        default: return juce::String (value);
    }
}

juce::String globalValue (int index, int value)
{
    // The global channel's box offers the sixteen channels, not "Global".
    return index == globalChannel && value < numChannels ? itemOr (channelItems(), value, value) : juce::String (value);
}

// An unknown curve index has no items, so every value shows as its number.
juce::String curveValue (int index, int value) { return itemOr (curveItems (index), value, value); }
} // namespace SettingNames
