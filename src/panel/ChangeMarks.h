#pragma once

#include "link/CopyBaselines.h"
#include "panel/PanelWidgets.h"

// Shows what Send would write that the keyboard does not hold yet: a mark on
// the widget of each changed control, and beside the commands how many
// controls, globals and curves changed; a new count is also announced to
// screen readers.
class ChangeMarks
{
public:
    ChangeMarks (PanelWidgets& widgets, const CopyBaselines& baselines);

    // Brings the marks and the count up to date with the copy.
    void refresh();

    // "3 changes not sent"; empty for none.
    static juce::String describeCount (int changes);

private:
    PanelWidgets& widgets;
    const CopyBaselines& baselines;
};
