#include "panel/TouchFinder.h"

TouchFinder::TouchFinder (KeyboardConnection& connectionToAsk, PanelWidgets& widgetsToShow, SelectedControlEditor& editorToSelectIn,
                          Clock& clockToRead)
    : connection (connectionToAsk), widgets (widgetsToShow), controlEditor (editorToSelectIn), clock (clockToRead)
{
}

TouchFinder::~TouchFinder() { stopTimer(); }

void TouchFinder::setListening (bool listen)
{
    connection.setTouchesWanted (listen);
    refreshReadout();
}

void TouchFinder::touched (int id, const std::optional<juce::MidiMessage>& message)
{
    if (! isListening())
        return;

    // The same control again keeps its boxes as they are: nothing flickers.
    // While a box's items are open, the choice belongs to the control it was
    // opened for: a knob bumped meanwhile must not take it.
    if (id != controlEditor.getSelected())
    {
        if (widgets.isChoiceOpen())
            return;
        if (! widgets.picker->selectControl (id) || ! controlEditor.select (id))
            return;
    }
    widgets.picker->flashControl (id);

    if (message)
    {
        readout.show (id, *message, clock.getMillisecondCounterHiRes());
        showReadout();
    }
}

void TouchFinder::refreshReadout()
{
    if (! readout.isShowing())
        return;
    if (readout.clearIfQuiet (clock.getMillisecondCounterHiRes()) || ! isListening() || readout.getControl() != controlEditor.getSelected())
    {
        readout.clear();
        showReadout();
    }
}

void TouchFinder::showReadout()
{
    widgets.showTouchReadout (readout.getText());
    if (readout.isShowing())
    {
        if (! isTimerRunning())
            startTimer (readoutCheckMs);
    }
    else
        stopTimer();
}
