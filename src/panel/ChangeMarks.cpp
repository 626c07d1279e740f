/*
 * Keeps the change marks in step with the copy's baselines. refresh marks each changed control on
 * the picker and writes the number of changed controls, globals and curves in the label,
 * announcing the text when it changes.
 */
#include "panel/ChangeMarks.h"

namespace
{
const juce::String countTooltip = "Controls and globals that Send would write and the keyboard does not hold yet: changed since the "
                                  "keyboard was read or last sent to. Saving to a file does not send them. The picture marks the "
                                  "changed controls; Ctrl+Z undoes a change.";
}

ChangeMarks::ChangeMarks (PanelWidgets& widgetsToMark, const CopyBaselines& baselinesToCompare)
    : widgets (widgetsToMark), baselines (baselinesToCompare)
{
    widgets.changesLabel->setTooltip (countTooltip);
}

juce::String ChangeMarks::describeCount (int changes)
{
    if (changes <= 0)
        return {};
    // For example, 1 gives "1 change not sent" and 3 gives "3 changes not sent"; zero or a
    // negative count gives the empty text, which clears the label.
    return juce::String (changes) + (changes == 1 ? " change" : " changes") + " not sent";
}

void ChangeMarks::refresh()
{
    const auto changedControls = baselines.getChangedControls();
    widgets.picker->markControls (std::set<int> (changedControls.begin(), changedControls.end()));

    const int changes = (int) changedControls.size() + baselines.countChangedGlobalsAndCurves();
    const auto text = describeCount (changes);
    // An unchanged text leaves the label alone and is not announced again, so frequent refreshes
    // repeat nothing to a screen reader.
    if (text == widgets.changesLabel->getText())
        return;
    widgets.changesLabel->setText (text, juce::dontSendNotification);
    // Heard, not only seen: a screen reader says the new count.
    if (text.isNotEmpty())
        juce::AccessibilityHandler::postAnnouncement (text, juce::AccessibilityHandler::AnnouncementPriority::low);
}
