#pragma once

#include "panel/KeyboardConnection.h"
#include "panel/PanelWidgets.h"
#include "panel/SelectedControlEditor.h"

// Touch a control to find it: while the editor's window is active, the
// control the user moves on the keyboard is selected on the picture and shown
// in the boxes, as a click would, and its widget lights briefly. Looking
// writes nothing. The manager hands over only the latest of a run of moves,
// so a knob turned fast costs one update per turn of the message loop.
class TouchFinder
{
public:
    TouchFinder (KeyboardConnection& connection, PanelWidgets& widgets, SelectedControlEditor& controlEditor);

    // The window became active, or stopped being so.
    void setListening (bool listen) { connection.setTouchesWanted (listen); }
    bool isListening() const { return connection.isListeningForTouches(); }

    // A control the keyboard reported moving, on the message thread.
    void touched (int id);

private:
    KeyboardConnection& connection;
    PanelWidgets& widgets;
    SelectedControlEditor& controlEditor;
};
