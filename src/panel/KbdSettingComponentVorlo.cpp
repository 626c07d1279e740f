#include "panel/KbdSettingComponentVorlo.h"

#include "panel/KeyboardProblem.h"

namespace
{
const juce::String disconnectedBoxText = "Disconnected";
const juce::String disconnectedTooltip = "The keyboard was unplugged. Plug it back in: the editor finds it again by itself.";
} // namespace

KbdSettingComponentVorlo::Services KbdSettingComponentVorlo::systemServices()
{
    return { SystemMidiPorts::instance(), Dialogs::system(), Clock::system() };
}

KbdSettingComponentVorlo::KbdSettingComponentVorlo (Services services, Search search)
    : manager (services.ports, services.clock), widgets (PanelWidgets::create (*this, *this, *this)),
      connection (manager, history, services.dialogs, *this)
{
    setSize (panelWidth, panelHeight);
    // Its gradient covers it whole: nothing behind it needs drawing.
    setOpaque (true);

    widgets.knobModeLabel->setVisible (false);
    widgets.knobModeCombo->setVisible (false);

    widgets.memoryCombo->setSelectedItemIndex (0, juce::sendNotification);

    widgets.picker->addActionListener (this);
    manager.addListener (this);

    if (search == Search::startNow)
        startKeyboardSearch();
}

void KbdSettingComponentVorlo::startKeyboardSearch()
{
    OrvaneManager49::setMidiInputsAllowed (true);
    connection.handle (KeyboardConnection::Event::searchRequested);
}

KbdSettingComponentVorlo::~KbdSettingComponentVorlo()
{
    // No MIDI callback may reach the panel while its children go.
    manager.stopListening();
    widgets.picker->removeActionListener (this);
}

void KbdSettingComponentVorlo::paint (juce::Graphics& g)
{
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xfffcfcfc), 328.0f, 8.0f, juce::Colour (0xffababab), 344.0f, 544.0f, false));
    g.fillRect (0, 0, panelWidth, panelHeight);
}

// Laid out for the window's one size.
void KbdSettingComponentVorlo::resized() { widgets.layOut(); }

void KbdSettingComponentVorlo::actionListenerCallback (const juce::String& message) { controlEditor.select (message.getHexValue32()); }

void KbdSettingComponentVorlo::comboBoxChanged (juce::ComboBox* comboBox)
{
    const int index = comboBox->getSelectedItemIndex();
    if (index < 0)
        return;

    // A read-back is filling the copy: the choice waits until it is over,
    // and the box goes back to what the editor holds.
    if (! connection.mayEditCopy() && comboBox != widgets.memoryCombo.get())
    {
        showEditorsCopy();
        return;
    }

    // Only the user's own choice changes a value, each one a step to undo;
    // the memory box is read when sending.
    if (history.perform ("Change " + comboBox->getName(),
                         [&] { return globals.edit (comboBox, index) || controlEditor.edit (comboBox, index); }))
        refreshChanges();
}

void KbdSettingComponentVorlo::refreshChanges()
{
    changeMarks.refresh();
    descriptions.refresh();
}

bool KbdSettingComponentVorlo::keyPressed (const juce::KeyPress& key)
{
    const auto command = juce::ModifierKeys::commandModifier;
    const bool undoKey = key == juce::KeyPress ('z', command, 0);
    const bool redoKey =
        key == juce::KeyPress ('z', command | juce::ModifierKeys::shiftModifier, 0) || key == juce::KeyPress ('y', command, 0);
    if (undoKey)
        undo();
    else if (redoKey)
        redo();
    // Taken even with nothing to undo: the key means nothing else here.
    if (undoKey || redoKey)
        return true;

    using Direction = ControlWalk::Direction;
    const std::pair<int, Direction> arrows[] = {
        { juce::KeyPress::leftKey, Direction::left },
        { juce::KeyPress::rightKey, Direction::right },
        { juce::KeyPress::upKey, Direction::up },
        { juce::KeyPress::downKey, Direction::down },
    };
    for (const auto& [code, direction] : arrows)
        if (key == juce::KeyPress (code))
            return ! isChoosingInABox() && walkSelection (direction);

    // With the focus on the window itself, as when it opens, there is no
    // place for Tab to go on from: the first stop is the picture.
    if (key.getKeyCode() == juce::KeyPress::tabKey && ! hasKeyboardFocus (true))
    {
        widgets.picker->grabKeyboardFocus();
        return widgets.picker->hasKeyboardFocus (false);
    }

    if (key == juce::KeyPress (juce::KeyPress::returnKey))
        return ! isChoosingInABox() && openModeChoice();

    // JUCE's buttons take Return only.
    if (key == juce::KeyPress (juce::KeyPress::spaceKey))
    {
        auto* button = dynamic_cast<juce::Button*> (getCurrentlyFocusedComponent());
        if (button == nullptr || ! isParentOf (button) || ! button->isEnabled())
            return false;
        button->triggerClick();
        return true;
    }
    return false;
}

bool KbdSettingComponentVorlo::isChoosingInABox() const
{
    if (widgets.isChoiceOpen())
        return true;
    for (auto* focused = getCurrentlyFocusedComponent(); focused != nullptr; focused = focused->getParentComponent())
        if (dynamic_cast<juce::ComboBox*> (focused) != nullptr)
            return true;
    return false;
}

bool KbdSettingComponentVorlo::walkSelection (ControlWalk::Direction direction)
{
    const int id = widgets.picker->neighbourOf (controlEditor.getSelected(), direction);
    // The pads stay under the Shift they were under, as with clicks.
    if (id < 0 || ! widgets.picker->selectControl (id, OxCtrlPickerComponent::ShiftOfSingles::kept) || ! controlEditor.select (id))
        return false;
    // The focus on no part of the panel goes to the picture, whose ring
    // then shows where the selection is.
    if (! hasKeyboardFocus (true) && isShowing())
        widgets.picker->grabKeyboardFocus();
    return true;
}

bool KbdSettingComponentVorlo::openModeChoice()
{
    auto& box = *widgets.modeCombo;
    if (controlEditor.getSelected() < 0 || ! box.isEnabled() || ! box.isShowing())
        return false;
    box.showPopup();
    return true;
}

bool KbdSettingComponentVorlo::undo()
{
    // A read-back under way is filling the copy: no step may put back an older one.
    if (! connection.mayEditCopy() || ! history.undo())
        return false;
    showEditorsCopy();
    return true;
}

bool KbdSettingComponentVorlo::redo()
{
    if (! connection.mayEditCopy() || ! history.redo())
        return false;
    showEditorsCopy();
    return true;
}

void KbdSettingComponentVorlo::setListeningForTouches (bool listen) { touchFinder.setListening (listen); }

void KbdSettingComponentVorlo::buttonClicked (juce::Button* button) { commands.run (button); }

void KbdSettingComponentVorlo::keyboardEvent (int event, int a, int b, int)
{
    if (event == eventControlTouched)
        touchFinder.touched (a, unpackShortMessage (b));
    else
        connection.keyboardEvent (event);
}

void KbdSettingComponentVorlo::showSelectedControl() { controlEditor.show(); }

void KbdSettingComponentVorlo::showGlobals()
{
    globals.show();
    showKeyboardState();
}

void KbdSettingComponentVorlo::connectionChanged()
{
    showKeyboardState();

    const bool lock = ! connection.mayEditCopy();
    if (widgets.isEditingLocked() == lock)
        return;
    widgets.lockEditing (lock);
    if (! lock)
        showSelectedControl();
}

void KbdSettingComponentVorlo::showKeyboardState()
{
    auto& box = *widgets.firmwareRevisionBox;

    if (manager.isKeyboardUnplugged())
    {
        box.setText (disconnectedBoxText);
        box.setTooltip (disconnectedTooltip);
        return;
    }

    // Without a keyboard there is no revision to show.
    if (manager.isKeyboardDetected())
    {
        const auto revision = formatFirmwareRevision (manager.getFirmwareRevision());
        const int code = manager.getDeviceCode();
        const bool vorlo = code == DeviceCode::vorlo;
        box.setText (vorlo ? revision : modelNameFor (code) + " " + revision);
        box.setTooltip (vorlo ? juce::String() : KeyboardProblem::notVorloText (code));
    }
}

void KbdSettingComponentVorlo::showEditorsCopy()
{
    showGlobals();
    showSelectedControl();
    refreshChanges();
}

void KbdSettingComponentVorlo::openPadCalibration() { commands.openPadCalibration(); }
bool KbdSettingComponentVorlo::saveSettingsAs() { return commands.saveSettingsAs(); }
bool KbdSettingComponentVorlo::confirmQuit() { return commands.confirmQuit(); }
void KbdSettingComponentVorlo::enableModesFor (int id) { controlEditor.enableModesFor (id); }
void KbdSettingComponentVorlo::showOptionComboFor (int mode, bool isKnob) { controlEditor.showOptionComboFor (mode, isKnob); }
