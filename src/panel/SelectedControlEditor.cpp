/*
 * Keeps one selected control and moves its assignment between the cache and the middle boxes.
 * select stores the identifier and calls show, which reads parameters 1 to 6 from the cache into
 * the mode, channel, number, min, max and option boxes. edit maps a box back to its parameter,
 * drops any index that matches what the cache already holds, and hands the rest to writeChoice. A
 * mode change passes through showOptionComboFor and showNumber, so the visible option box and the
 * number box's names follow the stored mode. show and edit do nothing while the selection is still
 * -1.
 */
#include "panel/SelectedControlEditor.h"

#include "link/SendAll.h"
#include "link/ValueRules.h"
#include "panel/SettingNames.h"
#include "panel/ValueBox.h"

namespace
{
// Shared by every box of a control that SendAll::isControlSent reports as not sent; show and
// showNumber attach it to those boxes and leave them disabled.
const juce::String notSentTooltip =
    "The keyboard keeps the pitch strip's assignment for itself: Send does not write it, so it is shown here but cannot be changed.";

// Used only by showNumber, for a sent control whose mode has no number kind: the box shows no
// item, and this says why.
juce::String noNumberTooltip (int mode)
{
    return "In the mode " + ModeRules::modeName (mode).quoted()
        + " the control sends no controller or note number: the number it keeps is left as it is, and Send writes it unchanged.";
}

// Attached to the mode box when the cached mode has no item index but is not ValueCache::missing;
// the number in parentheses tells apart modes whose names match.
juce::String unlistedModeTooltip (int mode)
{
    return "The keyboard has this control in the mode " + ModeRules::modeName (mode).quoted() + " (" + juce::String (mode)
        + "), which none of these items stands for. Send leaves it as it is unless you choose an item.";
}
// name is the chart's text from ValueRules::namedChannel, which the box shows in place of an item.
juce::String unlistedChannelTooltip (const juce::String& name)
{
    return "The keyboard has this control on the channel " + name.quoted()
        + ", which none of these items stands for. Send leaves it as it is unless you choose an item.";
}
} // namespace

SelectedControlEditor::SelectedControlEditor (PanelWidgets& widgetsToFill, ValueCache& cacheToEdit)
    : widgets (widgetsToFill), cache (cacheToEdit)
{
}

bool SelectedControlEditor::select (int id)
{
    // An unknown id returns before selected changes, so the previous control and its boxes stay as
    // they were.
    if (controlTable.count ((juce::int16) id) == 0)
        return false;

    selected = id;
    show();
    return true;
}

void SelectedControlEditor::show()
{
    const int id = selected;
    // Before the first successful select there is no control to read.
    if (id < 0)
        return;

    // select admits only ids found in the table, so this lookup finds an entry.
    const auto& control = controlTable.at ((juce::int16) id);
    auto& w = widgets;

    w.controlNameBox->setText (SettingNames::controlName (id));

    // What Send does not write cannot be changed.
    const bool sent = SendAll::isControlSent (id);
    // Every box of an unsent control gets the same disabled state and tooltip; a sent control's
    // boxes get no tooltip here.
    const auto note = sent ? juce::String() : notSentTooltip;
    // Shows an ordinary parameter at the given item index, with the cache's isAssumed flag for
    // that parameter and no text of its own.
    const auto showParameter = [&] (juce::ComboBox& comboBox, int itemIndex, int parameter)
    {
        widgets.enableBox (comboBox, sent);
        ValueBox::show (comboBox, itemIndex, cache.isAssumed (parameter, id), {}, note);
    };

    // A mode that no item stands for shows its own name, and the option box
    // is the one the control and its mode call for.
    const int mode = cache.getItemParam (1, id);
    const int modeItem = ModeRules::modeToItemIndex (mode);
    // A missing mode also has no item, but only a mode the cache actually holds is named.
    const bool unlisted = modeItem < 0 && mode != ValueCache::missing;
    w.enableBox (*w.modeCombo, sent);
    ValueBox::show (*w.modeCombo, modeItem, cache.isAssumed (1, id), unlisted ? ModeRules::modeName (mode) : juce::String(),
                    unlisted ? unlistedModeTooltip (mode) : note);
    // The option box follows the mode of the item on show, not the raw mode, so a mode without an
    // item of its own shows that item's options.
    showOptionComboFor (ModeRules::itemModeFor (mode), control.isKnob);

    // A channel the chart names but no item stands for (64, 126, 127) shows
    // that name, as an unlisted mode does.
    const int channel = cache.getItemParam (2, id);
    const auto namedChannel = ValueRules::namedChannel (channel);
    // The global channel value goes through the item mapping even if the chart names it, since the
    // box has a Global item for it.
    if (channel != ModeRules::globalChannelValue && namedChannel.isNotEmpty())
    {
        w.enableBox (*w.channelCombo, sent);
        ValueBox::show (*w.channelCombo, -1, cache.isAssumed (2, id), namedChannel, unlistedChannelTooltip (namedChannel));
    }
    else
        showParameter (*w.channelCombo, ModeRules::channelToItemIndex (channel), 2);
    // The number box depends on the mode for its item names, enabled state and tooltip, so it has
    // its own routine, shared with writeChoice.
    showNumber();
    showParameter (*w.minCombo, cache.getItemParam (4, id), 4);
    showParameter (*w.maxCombo, cache.getItemParam (5, id), 5);

    // All four option boxes are filled from parameter 6, hidden ones too, so a box that a later
    // mode change reveals already holds the cached option.
    for (auto* comboBox : optionCombos())
        showParameter (*comboBox, cache.getItemParam (6, id), 6);

    enableModesFor (id);
}

bool SelectedControlEditor::edit (juce::ComboBox* comboBox, int index)
{
    const int parameter = parameterShownBy (comboBox);
    // Short-circuit order matters: showsCachedValue runs only with a selection and a known
    // parameter. It catches a notification raised by show itself or arriving for an earlier
    // selection, where the index already equals what the cache holds.
    if (selected < 0 || parameter == 0 || showsCachedValue (comboBox, index))
        return false;
    // An item with no mode behind it writes nothing.
    if (parameter == 1 && ModeRules::itemIndexToMode (index) < 0)
        return false;

    writeChoice (parameter, index);
    // What the user chose is no longer the editor's guess.
    ValueBox::show (*comboBox, index, false);
    return true;
}

void SelectedControlEditor::writeChoice (int parameter, int index)
{
    const int id = selected;

    switch (parameter)
    {
        case 1:
        {
            // A new mode changes which option box applies and what the number box names, so both
            // are redrawn here; the cached option and number are left as they were.
            const int mode = ModeRules::itemIndexToMode (index);
            cache.setItemParam (1, id, mode);
            showOptionComboFor (mode, controlTable.at ((juce::int16) id).isKnob);
            showNumber();
            break;
        }
        // The item index is mapped to the channel value the cache stores, the reverse of
        // channelToItemIndex in show.
        case 2: cache.setItemParam (2, id, ModeRules::itemIndexToChannel (index)); break;
        case 6:
        {
            cache.setItemParam (6, id, index);
            // An option belongs to the mode its item shows: choosing one for
            // a mode without an item of its own (a relative knob) stores that
            // item's mode with it, so that the keyboard does what is shown.
            const int mode = cache.getItemParam (1, id);
            const int itemMode = ModeRules::itemModeFor (mode);
            // A negative itemMode leaves the stored mode untouched, as does a mode that is already
            // its item's mode.
            if (itemMode >= 0 && itemMode != mode)
            {
                cache.setItemParam (1, id, itemMode);
                // Drawn as chosen rather than assumed, since the mode now follows from the user's
                // choice.
                ValueBox::show (*widgets.modeCombo, ModeRules::modeToItemIndex (itemMode), false);
            }
            break;
        }
        // Number, min and max store the item index as the value itself.
        default: cache.setItemParam (parameter, id, index); break;
    }
}

void SelectedControlEditor::showNumber()
{
    const int id = selected;
    const int mode = cache.getItemParam (1, id);
    const bool sent = SendAll::isControlSent (id);
    // With no number kind the box is disabled and shows no item, but the cached number stays in
    // the cache.
    const bool sendsNumber = ModeRules::numberKindFor (mode) != ModeRules::NumberKind::none;

    auto& box = *widgets.ccNumberCombo;
    widgets.nameNumbersFor (mode);
    widgets.enableBox (box, sent && sendsNumber);
    // The not-sent note wins over the no-number note, since a control that is not sent cannot be
    // changed at all.
    const auto note = ! sent ? notSentTooltip : sendsNumber ? juce::String() : noNumberTooltip (mode);
    ValueBox::show (box, sendsNumber ? cache.getItemParam (3, id) : -1, cache.isAssumed (3, id), {}, note);
}

bool SelectedControlEditor::showsCachedValue (const juce::ComboBox* comboBox, int index) const
{
    // Mode and channel store values that differ from item indices, so they are compared through
    // the same mapping show uses; the rest compare directly, so a min cached as 10 matches only
    // item index 10.
    const int value = cache.getItemParam (parameterShownBy (comboBox), selected);
    if (comboBox == widgets.modeCombo.get())
        return index == ModeRules::modeToItemIndex (value);
    if (comboBox == widgets.channelCombo.get())
        return index == ModeRules::channelToItemIndex (value);
    return index == value;
}

int SelectedControlEditor::parameterShownBy (const juce::ComboBox* comboBox) const
{
    const auto& w = widgets;
    if (comboBox == w.modeCombo.get())
        return 1;
    if (comboBox == w.channelCombo.get())
        return 2;
    if (comboBox == w.ccNumberCombo.get())
        return 3;
    if (comboBox == w.minCombo.get())
        return 4;
    if (comboBox == w.maxCombo.get())
        return 5;
    if (isOptionCombo (comboBox)) // visible or not
        return 6;
    return 0;
}

void SelectedControlEditor::enableModesFor (int id)
{
    // Bit n of the mask allows mode n, and or-ing in 1 always allows mode 0; a mask of 0b0110
    // becomes 0b0111, enabling modes 0, 1 and 2.
    const int mask = ModeRules::modeMaskFor (id) | 1;

    // Values that share an item are allowed or refused together.
    for (int mode = 0; mode < ModeRules::numModes; ++mode)
    {
        const int item = ModeRules::modeToItemIndex (mode);
        // setItemEnabled takes an item ID, which is the item index plus one here; when several
        // modes share one item, the last of them in this loop sets its state.
        if (item >= 0)
            widgets.modeCombo->setItemEnabled (item + 1, (mask & (1 << mode)) != 0);
    }
}

juce::ComboBox* SelectedControlEditor::optionComboFor (ModeRules::OptionBox box) const
{
    switch (box)
    {
        case ModeRules::OptionBox::toggle: return widgets.toggleOptionCombo.get();
        case ModeRules::OptionBox::encoding: return widgets.encodingOptionCombo.get();
        case ModeRules::OptionBox::nrpn: return widgets.nrpnOptionCombo.get();
        case ModeRules::OptionBox::hold: return widgets.holdOptionCombo.get();
        case ModeRules::OptionBox::none: break;
    }
    // OptionBox::none, or any value outside the enumerators, gives no box.
    return nullptr;
}

std::array<juce::ComboBox*, 4> SelectedControlEditor::optionCombos() const
{
    return { widgets.toggleOptionCombo.get(), widgets.holdOptionCombo.get(), widgets.encodingOptionCombo.get(),
             widgets.nrpnOptionCombo.get() };
}

bool SelectedControlEditor::isOptionCombo (const juce::ComboBox* comboBox) const
{
    const auto combos = optionCombos();
    return std::find (combos.begin(), combos.end(), comboBox) != combos.end();
}

void SelectedControlEditor::showOptionComboFor (int mode, bool isKnob)
{
    // A mode without options, or none known, shows no option box.
    auto* shown = optionComboFor (ModeRules::optionBoxFor (mode, isKnob));
    // A null shown hides all four boxes.
    for (auto* comboBox : optionCombos())
        comboBox->setVisible (comboBox == shown);
}
