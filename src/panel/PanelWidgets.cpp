/*
 * Builds the settings panel's children once and keeps them together. Builder adds each child to
 * the panel, shows it, gives it its fixed bounds and records the child with those bounds in
 * places, in creation order. layOut, lockEditing and isChoiceOpen all walk that record, so they
 * reach only what Builder made. The notice bubble and the touch read-out are added hidden and left
 * out of the record, so none of those three touches them. create also sets the Tab order in groups
 * and gives each box the title that assistive technology reads.
 */
#include "panel/PanelWidgets.h"

#include "panel/ControllerNames.h"
#include "panel/SettingNames.h"
#include "pickers/QLookAndFeel.h"
#include "ui/TitledComboBox.h"

namespace
{
// Background of the box that names the selected control, set on it after it is made.
const juce::Colour controlNameBackground { 0x60ff8080 };
// Used for every label Builder makes; the changes label alone is given 13 afterwards.
constexpr float labelFontHeight = 15.0f;

// The touch read-out: its left end and height on the selected group's frame,
// in the panel's own light grey there so that the frame stops beside it.
const juce::Rectangle<int> touchReadoutPlace { 396, 7, 0, 18 };
// Text and background colours of the touch read-out; the background is what hides the frame line
// behind it.
const juce::Colour touchReadoutText { 0xff1d4e89 };
const juce::Colour touchReadoutBackground { 0xfffbfbfb };
constexpr float touchReadoutFontHeight = 15.0f;
// Padding on both sides of the read-out's text: set as its border and counted twice in its width.
constexpr int touchReadoutMargin = 5;
// With the left end at 396 this reaches 696, inside the selected group's right edge at 225 + 479 =
// 704.
constexpr int touchReadoutMaxWidth = 300; // to the group's top-right corner

// "first" to "last" as decimal texts.
juce::StringArray numberTexts (int first, int last)
{
    // For example, 1 and 16 give "1" to "16"; a first above the last gives an empty list.
    juce::StringArray texts;
    for (int i = first; i <= last; ++i)
        texts.add (juce::String (i));
    return texts;
}

// A label's text: the name, then a colon.
juce::String labelText (const juce::String& name) { return name + ":"; }

// What a label names, without its colon: the title of its box.
juce::String titleOf (const juce::Label& label) { return label.getText().trimCharactersAtEnd (":"); }

// Child construction, one helper per kind; each child is added, made visible
// and given its fixed place in creation order.
class Builder
{
public:
    // Holds references only: the panel, both listeners and the place record must outlive it, and
    // create's record is the PanelWidgets' own.
    Builder (juce::Component& parentToFill, juce::ComboBox::Listener& boxes, juce::Button::Listener& buttons,
             std::vector<std::pair<juce::Component*, juce::Rectangle<int>>>& placesToRecord)
        : parent (parentToFill), boxListener (boxes), buttonListener (buttons), places (placesToRecord)
    {
    }

    // Forwards the arguments to the child's constructor and hands its ownership back to the
    // caller; the panel only holds a pointer to it.
    template <typename ComponentType, typename... Args>
    std::unique_ptr<ComponentType> add (juce::Rectangle<int> bounds, Args&&... args)
    {
        auto child = std::make_unique<ComponentType> (std::forward<Args> (args)...);
        parent.addAndMakeVisible (*child);
        child->setBounds (bounds);
        // The pointer stays valid when the unique_ptr is moved into a PanelWidgets member, since
        // the child itself does not move.
        places.emplace_back (child.get(), bounds);
        return child;
    }

    std::unique_ptr<juce::Label> label (const juce::String& name, const juce::String& text, juce::Rectangle<int> bounds)
    {
        // Every label is plain text that cannot be edited, left-aligned at the shared font height.
        auto madeLabel = add<juce::Label> (bounds, name, text);
        madeLabel->setFont (juce::Font (labelFontHeight, juce::Font::plain));
        madeLabel->setJustificationType (juce::Justification::centredLeft);
        madeLabel->setEditable (false, false, false);
        madeLabel->setColour (juce::TextEditor::textColourId, juce::Colours::black);
        madeLabel->setColour (juce::TextEditor::backgroundColourId, juce::Colour (0x00000000));
        return madeLabel;
    }

    std::unique_ptr<juce::ComboBox> combo (const juce::String& name, const juce::String& tooltip, const juce::StringArray& items,
                                           juce::Rectangle<int> bounds)
    {
        // Made as a TitledComboBox but returned as a plain ComboBox.
        auto comboBox = add<TitledComboBox> (bounds, name);
        comboBox->setTooltip (tooltip);
        comboBox->setEditableText (false);
        comboBox->setJustificationType (juce::Justification::centredLeft);
        // An empty text when nothing is selected, so a box with no choice shows blank.
        comboBox->setTextWhenNothingSelected ({});
        comboBox->setTextWhenNoChoicesAvailable ("(no choices)");
        // Item ids start at 1, so the item at index i has id i + 1: id 0 means nothing selected.
        comboBox->addItemList (items, 1);
        comboBox->addListener (&boxListener);
        return comboBox;
    }

    std::unique_ptr<juce::TextButton> button (const juce::String& name, const juce::String& text, juce::Rectangle<int> bounds)
    {
        auto madeButton = add<juce::TextButton> (bounds, name);
        madeButton->setButtonText (text);
        // Command buttons all share this colouring and the one button listener.
        QLookAndFeel::colourCommandButton (*madeButton);
        madeButton->addListener (&buttonListener);
        return madeButton;
    }

    std::unique_ptr<ReadOnlyTextBox> readOnlyBox (const juce::String& name, const juce::String& text, juce::Rectangle<int> bounds)
    {
        auto box = add<ReadOnlyTextBox> (bounds, name);
        box->setText (text);
        return box;
    }

private:
    juce::Component& parent;
    juce::ComboBox::Listener& boxListener;
    juce::Button::Listener& buttonListener;
    std::vector<std::pair<juce::Component*, juce::Rectangle<int>>>& places;
};
} // namespace

// Children are created in this order, and each one added later lies in front of those before it.
// The pad curve label and box share the knob mode ones' places, so they sit in front of them.
PanelWidgets PanelWidgets::create (juce::Component& panel, juce::ComboBox::Listener& boxListener, juce::Button::Listener& buttonListener)
{
    using R = juce::Rectangle<int>;
    using namespace SettingNames;
    PanelWidgets w;
    // The builder writes into w.places; returning w moves that vector, and the pointers in it stay
    // good.
    Builder make (panel, boxListener, buttonListener, w.places);

    w.globalGroup = make.add<juce::GroupComponent> (R (16, 8, 203, 155), "global group", "Global Parameters");
    w.knobModeLabel = make.label ("knob mode label", "Knob mode:", R (23, 64, 88, 24));
    w.knobModeCombo = make.combo ("knob mode combo", {}, { "Individual", "Relative" }, R (113, 64, 88, 24));
    w.selectedGroup = make.add<juce::GroupComponent> (R (225, 8, 479, 124), "new group", "Selected Control Parameters");

    // Read-only: it shows the placeholder until a control is chosen in the picture.
    w.controlNameBox = make.readOnlyBox ("new text editor", "<Click a Control>", R (240, 32, 177, 24));
    w.controlNameBox->setColour (juce::TextEditor::textColourId, juce::Colours::black);
    w.controlNameBox->setColour (juce::TextEditor::backgroundColourId, controlNameBackground);

    // Parameters 1 to 5 take their label texts from SettingNames; the number label's text is
    // replaced by nameNumbersFor as the mode changes.
    w.ccNumberLabel = make.label ("new label", labelText (parameterLabel (3)), R (425, 64, 80, 24));
    w.ccNumberCombo =
        make.combo ("CC number combo", "Midi control number assigned to the selected control", controllerItemTexts(), R (509, 64, 180, 24));
    w.defaultValuesButton = make.button ("new button", "Default Values", R (712, 62, 96, 22));
    w.sendButton = make.button ("new button", "Send to Keyboard", R (712, 16, 96, 22));
    w.picker = make.add<Vorlo25CtrlPickerComponent> (R (9, 165, 800, 378));

    w.modeLabel = make.label ("new label", labelText (parameterLabel (1)), R (425, 32, 50, 24));
    w.modeCombo = make.combo ("Mode combo", "Mode assigned to the selected control",
                              { "Off", "Continuous", "NRPN/RPN", "MMC", "Switched", "MIDI Note", "Patch Chg", "Pitch Bend", "Aftertouch" },
                              R (509, 32, 90, 24));
    w.channelLabel = make.label ("new label", labelText (parameterLabel (2)), R (237, 64, 80, 24));
    w.channelCombo = make.combo ("Channel combo", "Midi channel assigned to the selected control", channelItems(), R (317, 64, 100, 24));
    w.maxLabel = make.label ("new label", labelText (parameterLabel (5)), R (425, 96, 80, 24));
    w.maxCombo =
        make.combo ("Max MSB combo", "Max value (or MSB) set for the selected control", numberTexts (0, 127), R (509, 96, 100, 24));
    w.minLabel = make.label ("new label", labelText (parameterLabel (4)), R (237, 96, 80, 24));
    w.minCombo =
        make.combo ("Min LSB combo", "Min value (or LSB) set for the selected control", numberTexts (0, 127), R (317, 96, 100, 24));
    w.globalChannelLabel = make.label ("channel label", labelText (globalLabel (globalChannel)), R (24, 32, 93, 24));
    // Channels 1 to 16 as texts, centred right, unlike the other boxes.
    w.globalChannelCombo = make.combo ("upper channel combo", {}, numberTexts (1, 16), R (113, 32, 88, 24));
    w.globalChannelCombo->setJustificationType (juce::Justification::centredRight);

    w.defaultValuesButton->setTooltip ("Puts the default assignment and globals into the editor, for Send to write. "
                                       "Ctrl+Z (Cmd+Z on macOS) undoes it; Ctrl+Shift+Z or Ctrl+Y redoes it.");
    w.loadButton = make.button ("load button", "Load...", R (712, 87, 96, 22));
    w.loadButton->setTooltip ("Loads a settings file into the editor, for Send to write. "
                              "Ctrl+Z (Cmd+Z on macOS) undoes it; Ctrl+Shift+Z or Ctrl+Y redoes it.");
    w.saveButton = make.button ("save button", "Save...", R (712, 112, 96, 22));
    w.chartButton = make.button ("chart button", "Chart...", R (712, 137, 96, 22));
    w.chartButton->setTooltip ("Writes a MIDI chart of the editor's settings, a page to print or keep beside the keyboard");

    // The four option boxes share one place; the mode decides which shows.
    const R optionBounds (599, 32, 90, 24);
    // All four are recorded with the same bounds, so layOut puts all four back in one place.
    w.toggleOptionCombo = make.combo ("Option Combo", "States if control toggles when pressed or reacts at both press and release",
                                      optionItems (ModeRules::OptionBox::toggle), optionBounds);
    w.encodingOptionCombo = make.combo ("Option Combo", "States the encoding scheme used for control messages",
                                        optionItems (ModeRules::OptionBox::encoding), optionBounds);
    w.nrpnOptionCombo = make.combo ("Option Combo", "States the kind of control messages generated (NRPN vs. RPN)",
                                    optionItems (ModeRules::OptionBox::nrpn), optionBounds);
    w.holdOptionCombo = make.combo ("Option Combo", "States if the auto-returns to 0 (standard) or else holds the value (hold)",
                                    optionItems (ModeRules::OptionBox::hold), optionBounds);

    // The memory box is the one combo box that lockEditing leaves enabled.
    w.memoryLabel = make.label ("new label", "to Mem:", R (712, 38, 48, 24));
    w.memoryCombo = make.combo ("new combo box", "Memory number targeted", numberTexts (1, 8), R (760, 38, 39, 24));
    w.firmwareButton = make.button ("FW button", "Upgrade firmware...", R (511, 137, 96, 22));
    w.knobAccelLabel = make.label ("knob accel label", labelText (curveLabel (knobAccelCurve)), R (23, 96, 88, 24));
    w.knobAccelCombo = make.combo ("knob accel combo", {}, curveItems (knobAccelCurve), R (113, 96, 88, 24));
    w.velCurveLabel = make.label ("vel curve label", labelText (curveLabel (velocityCurve)), R (23, 128, 88, 24));
    w.velCurveCombo = make.combo ("vel curve combo", {}, curveItems (velocityCurve), R (113, 128, 88, 24));
    w.firmwareLabel = make.label ("new label", "Firmware revision:", R (237, 137, 130, 24));
    // Its text stays "Not detected yet" until something else sets it.
    w.firmwareRevisionBox = make.readOnlyBox ("firmware revision", "Not detected yet", R (368, 135, 133, 24));
    w.padCurveLabel = make.label ("pad curve label", labelText (curveLabel (padCurve)), R (23, 64, 88, 24));
    w.padCurveCombo =
        make.combo ("pad curve combo", "Sets the pad velocity curve (for all pads)", curveItems (padCurve), R (113, 64, 88, 24));
    w.padsButton = make.button ("new button", "Pads...", R (558, 352, 51, 24));
    w.padsButton->setTooltip ("Opens the pad calibration page");
    // Starts empty, in a smaller font than the other labels, aligned right.
    w.changesLabel = make.label ("changes label", {}, R (612, 137, 96, 22));
    w.changesLabel->setFont (juce::Font (13.0f, juce::Font::plain));
    w.changesLabel->setJustificationType (juce::Justification::centredRight);

    // addChildComponent adds it hidden, and it is kept out of places, so layOut never moves it.
    w.notice = std::make_unique<NoticeBubble>();
    panel.addChildComponent (*w.notice);

    // It breaks the group's frame to the right of its title, near the name
    // of the control it speaks of, where the frame leaves room for a line.
    w.touchReadout = std::make_unique<juce::Label> ("touch readout");
    w.touchReadout->setFont (juce::Font (touchReadoutFontHeight, juce::Font::plain));
    w.touchReadout->setJustificationType (juce::Justification::centred);
    w.touchReadout->setColour (juce::Label::textColourId, touchReadoutText);
    w.touchReadout->setColour (juce::Label::backgroundColourId, touchReadoutBackground);
    w.touchReadout->setBorderSize ({ 0, touchReadoutMargin, 0, touchReadoutMargin });
    w.touchReadout->setTooltip ("What the keyboard just sent from this control");
    w.touchReadout->setBounds (touchReadoutPlace.withWidth (touchReadoutMaxWidth));
    panel.addChildComponent (*w.touchReadout);

    // Tab goes from the picture to the selected control's boxes, then down
    // the globals column, the commands column and the rest; each group in
    // reading order. The picture's widgets take no focus of their own.
    const std::vector<std::vector<juce::Component*>> focusGroups {
        { w.picker.get() },
        { w.controlNameBox.get(), w.modeCombo.get(), w.toggleOptionCombo.get(), w.encodingOptionCombo.get(), w.nrpnOptionCombo.get(),
          w.holdOptionCombo.get(), w.channelCombo.get(), w.ccNumberCombo.get(), w.minCombo.get(), w.maxCombo.get() },
        { w.globalChannelCombo.get(), w.knobModeCombo.get(), w.padCurveCombo.get(), w.knobAccelCombo.get(), w.velCurveCombo.get() },
        { w.sendButton.get(), w.memoryCombo.get(), w.defaultValuesButton.get(), w.loadButton.get(), w.saveButton.get(),
          w.chartButton.get() },
    };
    // Pre-incremented, so the groups get the orders 1 to 4 and none gets 0, which JUCE takes as no
    // explicit order.
    int order = 0;
    for (const auto& group : focusGroups)
    {
        ++order;
        for (auto* child : group)
            child->setExplicitFocusOrder (order);
    }

    // Assistive technology names a box as its label does, and an option
    // box, which has none, by what it chooses.
    const std::pair<juce::ComboBox*, juce::Label*> labelled[] = {
        { w.knobModeCombo.get(), w.knobModeLabel.get() },
        { w.ccNumberCombo.get(), w.ccNumberLabel.get() },
        { w.modeCombo.get(), w.modeLabel.get() },
        { w.channelCombo.get(), w.channelLabel.get() },
        { w.maxCombo.get(), w.maxLabel.get() },
        { w.minCombo.get(), w.minLabel.get() },
        { w.globalChannelCombo.get(), w.globalChannelLabel.get() },
        { w.memoryCombo.get(), w.memoryLabel.get() },
        { w.knobAccelCombo.get(), w.knobAccelLabel.get() },
        { w.velCurveCombo.get(), w.velCurveLabel.get() },
        { w.padCurveCombo.get(), w.padCurveLabel.get() },
    };
    // titleOf drops the trailing colon: "Knob mode:" gives the title "Knob mode", and "to Mem:"
    // gives "to Mem".
    for (const auto& [box, label] : labelled)
        box->setTitle (titleOf (*label));
    // The option boxes have no label, so their titles are set here by hand.
    w.toggleOptionCombo->setTitle ("Toggle or Gate");
    w.encodingOptionCombo->setTitle ("Encoding");
    w.nrpnOptionCombo->setTitle ("NRPN or RPN");
    w.holdOptionCombo->setTitle ("Standard or Hold");
    w.picker->setTitle ("Keyboard picture");
    w.picker->setHelpText ("The arrow keys select a control, Return opens its mode box");

    return w;
}

// Sets every recorded child back to the fixed bounds it was given in create; nothing scales with
// the panel.
void PanelWidgets::layOut() const
{
    for (const auto& [child, bounds] : places)
        child->setBounds (bounds);
}

// An empty text hides the read-out; any other text shows it at its text's width.
void PanelWidgets::showTouchReadout (const juce::String& text) const
{
    touchReadout->setText (text, juce::dontSendNotification);
    // Hidden, it keeps its widest place.
    const int width = text.isEmpty()
        ? touchReadoutMaxWidth
        : std::min (touchReadoutMaxWidth, touchReadout->getFont().getStringWidth (text) + 2 * touchReadoutMargin + 2);
    touchReadout->setBounds (touchReadoutPlace.withWidth (width));
    touchReadout->setVisible (text.isNotEmpty());
}

// Renames the number label for the mode, and gives the number box the new label text without its
// colon as its title.
void PanelWidgets::nameNumbersFor (int mode)
{
    ccNumberLabel->setText (labelText (SettingNames::numberLabel (mode)), juce::dontSendNotification);
    ccNumberCombo->setTitle (titleOf (*ccNumberLabel));

    // Most shows keep the kind of number: the items are rebuilt only when it changes.
    const auto items = SettingNames::numberItems (mode);
    // Compares the count first, then each item's text by index, and stops at the first difference.
    bool same = ccNumberCombo->getNumItems() == items.size();
    for (int i = 0; same && i < items.size(); ++i)
        same = ccNumberCombo->getItemText (i) == items[i];
    if (same)
        return;
    // Clearing also drops the selection without telling the listener, so the caller must select
    // the number again; the new items get ids from 1 again.
    ccNumberCombo->clear (juce::dontSendNotification);
    ccNumberCombo->addItemList (items, 1);
}

// Disables every recorded combo box except the memory box, and the Default Values and Load
// buttons; Send, Save, Chart and the rest stay usable.
void PanelWidgets::lockEditing (bool locked)
{
    editingLocked = locked;
    for (const auto& place : places)
        if (auto* box = dynamic_cast<juce::ComboBox*> (place.first); box != nullptr && box != memoryCombo.get())
            box->setEnabled (! locked);
    defaultValuesButton->setEnabled (! locked);
    loadButton->setEnabled (! locked);
}

// True while any recorded combo box has its pop-up list showing.
bool PanelWidgets::isChoiceOpen() const
{
    return std::any_of (places.begin(), places.end(),
                        [] (const auto& place)
                        {
                            const auto* box = dynamic_cast<const juce::ComboBox*> (place.first);
                            return box != nullptr && box->isPopupActive();
                        });
}
