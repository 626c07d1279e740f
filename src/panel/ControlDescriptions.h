#pragma once

#include "link/ValueCache.h"
#include "panel/PanelWidgets.h"

// Names the picture's widgets for assistive technology: each is called what
// the name box calls its control ("13 - Param 4") and says the control's
// assignment in the panel's words ("Control, channel 1, CC 74 -
// Sound Controller 5").
class ControlDescriptions
{
public:
    ControlDescriptions (PanelWidgets& widgets, const ValueCache& cache);

    // Brings the widgets' texts up to date with the copy.
    void refresh();

    // A control's assignment in words: its mode, its channel and, where the
    // mode sends one, its number, and whether the editor only assumed them.
    static juce::String describe (int id, const ValueCache& cache);

private:
    PanelWidgets& widgets;
};
