#include "panel/TouchFinder.h"

TouchFinder::TouchFinder (KeyboardConnection& connectionToAsk, PanelWidgets& widgetsToShow, SelectedControlEditor& editorToSelectIn)
    : connection (connectionToAsk), widgets (widgetsToShow), controlEditor (editorToSelectIn)
{
}

void TouchFinder::touched (int id)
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
}
