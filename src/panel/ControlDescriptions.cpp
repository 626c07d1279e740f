/*
 * Builds the texts assistive technology reads for the picture's widgets: the constructor gives the
 * picker a namer pairing each control's name with describe's summary of its cached assignment, and
 * refresh makes the picker ask that namer again once the copy has changed.
 */
#include "panel/ControlDescriptions.h"

#include "panel/SettingNames.h"

ControlDescriptions::ControlDescriptions (PanelWidgets& widgetsToName, const ValueCache& cache) : widgets (widgetsToName)
{
    widgets.picker->setNamer (
        [&cache] (int id) {
            return OxCtrlPickerComponent::AccessibleTexts { SettingNames::controlName (id), describe (id, cache) };
        });
}

void ControlDescriptions::refresh() { widgets.picker->renameWidgets(); }

juce::String ControlDescriptions::describe (int id, const ValueCache& cache)
{
    const int mode = cache.getItemParam (1, id);
    // Without a known mode nothing more is said, even when a channel or a number is cached.
    if (mode == ValueCache::missing)
        return "No assignment known";

    juce::StringArray words { SettingNames::controlValue (id, 1, mode, mode) };

    if (const int channel = cache.getItemParam (2, id); channel != ValueCache::missing)
        words.add ("channel " + SettingNames::controlValue (id, 2, channel, mode));

    const auto kind = ModeRules::numberKindFor (mode);
    if (const int number = cache.getItemParam (3, id); kind != ModeRules::NumberKind::none && number != ValueCache::missing)
    {
        // A number outside 0 to 127 is shown as bare digits, since no named item exists for it;
        // 200 under a CC mode reads "CC 200".
        const auto item = juce::isPositiveAndBelow (number, 128) ? SettingNames::numberItem (mode, number) : juce::String (number);
        words.add ((kind == ModeRules::NumberKind::note ? "note " : "CC ") + item);
    }

    // One assumed item among the three is enough to mark the whole description.
    if (cache.isAssumed (1, id) || cache.isAssumed (2, id) || cache.isAssumed (3, id))
        words.add ("not read from the keyboard");

    return words.joinIntoString (", ");
}
