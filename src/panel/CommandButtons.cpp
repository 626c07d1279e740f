/*
 * Carries out the panel's command buttons: run matches the clicked button against the widgets and
 * calls the command for it. Commands that change the editor's copy go through history.perform so
 * they can be undone, then call showEditorsCopy to redisplay it. The baselines are told when a
 * file comes to hold the copy, and confirmQuit reads them. Commands that set the keyboard first
 * pass checkKeyboardCanBeSet, and every message and file chooser goes through the connection's
 * dialogs.
 */
#include "panel/CommandButtons.h"

#include "calibration/PadCalibrationDialog.h"
#include "documents/MidiChart.h"
#include "documents/SettingsFile.h"
#include "documents/XmlFileWriter.h"
#include "firmware/UpdaterRunner.h"
#include "panel/KeyboardProblem.h"

namespace
{
const juce::String keyboardCannotBeSetText = "The keyboard has not been detected yet, so it can't be set.";
const juce::String keyboardDisconnectedText =
    "The keyboard has been disconnected, so it can't be set. Plug it back in: the editor finds it again by itself.";
const juce::String fileProblemTitle = "File Problem";

// Where the file choosers start: the user's documents, or home where there
// is no such folder (the chooser would otherwise offer "Documents" as the name).
juce::File documentsFolder()
{
    const auto documents = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);
    return documents.isDirectory() ? documents : juce::File::getSpecialLocation (juce::File::userHomeDirectory);
}

// Whether a chosen file could be written at all: asking to replace a
// read-only file would only lead to refusing it.
bool mayBeWritten (const juce::File& file) { return XmlFileWriter::checkWritable (file).wasOk(); }
} // namespace

CommandButtons::CommandButtons (PanelWidgets& widgetsToUse, OrvaneManager49& managerToUse, EditHistory& historyToRecordIn,
                                KeyboardConnection& connectionToUse, std::function<void()> showEditorsCopyToCall)
    : widgets (widgetsToUse), manager (managerToUse), history (historyToRecordIn), connection (connectionToUse),
      dialogs (connectionToUse.getDialogs()), showEditorsCopy (std::move (showEditorsCopyToCall))
{
}

// Buttons are matched by address; a button that is none of these does nothing.
void CommandButtons::run (const juce::Button* button)
{
    if (button == widgets.defaultValuesButton.get())
        restoreDefaultValues();
    else if (button == widgets.sendButton.get())
        sendToKeyboard();
    else if (button == widgets.padsButton.get())
        openPadCalibration();
    else if (button == widgets.loadButton.get())
        loadSettings();
    else if (button == widgets.saveButton.get())
        saveSettingsAs();
    else if (button == widgets.chartButton.get())
        exportChartAs();
    else if (button == widgets.firmwareButton.get())
        upgradeFirmware();
}

// The combo's index counts from 0 and memories from 1: index 2 gives memory 3, and a box with
// nothing selected, index -1, gives 0.
int CommandButtons::chosenMemory() const { return widgets.memoryCombo->getSelectedItemIndex() + 1; }

void CommandButtons::openPadCalibration()
{
    if (! checkKeyboardCanBeSet())
        return;

    // The calibration dialog runs modally inside a TrackedDialogs scope that lasts until it
    // closes.
    const TrackedDialogs::Scope open (dialogs);
    PadCalibrationDialog dialog (&manager, dialogs);
    dialog.runModalLoop();
}

void CommandButtons::upgradeFirmware()
{
    // The non-existent file makes the runner ask the user for one. The
    // connection hands the keyboard's ports over for the whole update, and
    // decides afterwards from the keyboard as it is then.
    connection.handle (KeyboardConnection::Event::transferStarted);
    // transferStarted is sent before the runner and exactly one of transferEnded or
    // transferAbandoned after it. Canceled, failed and succeeded count as ended; the other listed
    // outcomes count as abandoned.
    switch (UpdaterRunner::runFirmwareUpdate (&manager, juce::File(), dialogs))
    {
        case UpdaterRunner::Outcome::canceled:
        case UpdaterRunner::Outcome::failed:
        case UpdaterRunner::Outcome::succeeded: connection.handle (KeyboardConnection::Event::transferEnded); break;
        case UpdaterRunner::Outcome::abandoned:
        case UpdaterRunner::Outcome::otherModel:
        case UpdaterRunner::Outcome::fileRefused:
        case UpdaterRunner::Outcome::bootLoaderNotFound: connection.handle (KeyboardConnection::Event::transferAbandoned); break;
    }
}

void CommandButtons::restoreDefaultValues()
{
    // Refused without a message while the connection does not let the copy be edited.
    if (! connection.mayEditCopy())
        return;

    history.perform ("Default Values",
                     [this]
                     {
                         manager.getCache().applyDefaultValues();
                         return true;
                     });
    showEditorsCopy();
}

void CommandButtons::loadSettings()
{
    const auto file =
        dialogs.chooseFileToOpen ("Please select the settings file you want to load...", documentsFolder(), SettingsFile::filePattern);
    if (! file)
        return;

    // The keyboard may have been found while the file was chosen: its
    // read-back fills the copy, which the file must not be mixed into.
    if (! connection.mayEditCopy())
    {
        dialogs.showMessage (juce::MessageBoxIconType::InfoIcon, fileProblemTitle,
                             "The settings file " + file->getFullPathName().quoted()
                                 + " was not loaded: the keyboard's settings were being read meanwhile. Load it again now.");
        return;
    }

    // Read on its own first: what the file gives, and only that, is what it
    // holds, whatever of the copy it leaves alone.
    ValueCache fromFile;
    // A fresh cache is emptied first, so the snapshot holds only what the file gave, and
    // storeGivenValues leaves the rest of the copy alone.
    fromFile.forgetEverything();
    const auto result = SettingsFile::load (fromFile, *file);
    // On failure nothing has touched the copy, the history or the baselines.
    if (result.failed())
    {
        showFileProblem ("The settings file " + file->getFullPathName().quoted() + " was not loaded", result,
                         "Nothing in the editor was changed.");
        return;
    }

    const auto given = fromFile.takeSnapshot();
    history.perform ("Load " + file->getFileName(),
                     [&]
                     {
                         manager.getCache().storeGivenValues (given);
                         return true;
                     });
    // After the undoable store, the baselines learn that the file holds these values, which is how
    // the changes the load brings count as saved.
    manager.getBaselines().fileHolds (given);
    showEditorsCopy();
    widgets.notice->show ("Loaded " + file->getFileName(), *widgets.loadButton);
}

bool CommandButtons::confirmQuit()
{
    // With nothing unsaved, quitting goes ahead without asking.
    if (! manager.getBaselines().hasUnsavedChanges())
        return true;

    // The question and what follows it are one dialog: nothing comes up between them.
    const TrackedDialogs::Scope open (dialogs);
    const int memory = chosenMemory();
    // Cancel first: closing the box or pressing Return loses nothing.
    enum Choice
    {
        cancel,
        save,
        send,
        discard
    };
    const juce::StringArray buttons { "Cancel", "Save...", "Send to Memory " + juce::String (memory), "Discard Changes" };

    // The returned index follows the buttons' order: 0 Cancel, 1 Save, 2 Send, 3 Discard. Any
    // other result, such as closing the box, falls to default and keeps the editor open.
    switch (dialogs.askChoice (juce::MessageBoxIconType::QuestionIcon, "Unsaved Changes",
                               "The editor holds changes that were neither sent to the keyboard nor saved to a file. "
                               "Save them, send them into memory "
                                   + juce::String (memory) + ", or close without them?",
                               buttons))
    {
        case save: return saveSettingsAs();
        // For example, with memory 2 chosen, a send that leaves some change unsent keeps the
        // editor open, after its report has been shown.
        case send: sendToKeyboard(); return ! manager.getBaselines().hasUnsavedChanges(); // only a complete send keeps them
        case discard: return true;
        default: return false;
    }
}

// Returns whether the file was written, which confirmQuit passes on as whether to quit;
// mayBeWritten lets the chooser refuse a file that could not be written.
bool CommandButtons::saveSettingsAs()
{
    const auto file = dialogs.chooseFileToWrite ("Please select the settings file where to save...", documentsFolder(),
                                                 SettingsFile::filePattern, SettingsFile::fileExtension, mayBeWritten);
    if (! file)
        return false;

    const auto result = SettingsFile::save (manager.getCache(), *file);
    if (result.failed())
    {
        showFileProblem ("The settings were not saved to " + file->getFullPathName().quoted(), result,
                         "Any file that was there is unchanged.");
        return false;
    }

    // Only after a successful save do the baselines record that a file holds the whole copy.
    manager.getBaselines().fileHoldsCopy();
    showEditorsCopy();
    widgets.notice->show ("Saved as " + file->getFileName(), *widgets.saveButton);
    return true;
}

void CommandButtons::exportChartAs()
{
    const auto file = dialogs.chooseFileToWrite ("Please select the chart file...", documentsFolder(), MidiChart::filePattern,
                                                 MidiChart::fileExtension, mayBeWritten);
    if (! file)
        return;

    // The chart is written from the copy alone and leaves the baselines and the history untouched.
    const auto result = MidiChart::save (manager.getCache(), *file);
    if (result.failed())
        showFileProblem ("The MIDI chart was not written to " + file->getFullPathName().quoted(), result,
                         "Any file that was there is unchanged.");
    else
        widgets.notice->show ("Chart written to " + file->getFileName(), *widgets.chartButton);
}

void CommandButtons::showFileProblem (const juce::String& whatFailed, const juce::Result& result, const juce::String& consequence)
{
    // Builds, for example, "The settings were not saved to "x": <error>. Any file that was there
    // is unchanged.".
    dialogs.showMessage (juce::MessageBoxIconType::WarningIcon, fileProblemTitle,
                         whatFailed + ": " + result.getErrorMessage() + ". " + consequence);
}

bool CommandButtons::checkKeyboardCanBeSet()
{
    // Checked in this order, and the first one that fails gives the only message: unplugged, then
    // never detected, then not a Vorlo model.
    if (manager.isKeyboardUnplugged())
    {
        dialogs.showMessage (juce::MessageBoxIconType::InfoIcon, KeyboardProblem::title, keyboardDisconnectedText);
        return false;
    }

    if (! manager.isKeyboardDetected())
    {
        dialogs.showMessage (juce::MessageBoxIconType::InfoIcon, KeyboardProblem::title, keyboardCannotBeSetText);
        return false;
    }

    if (! manager.isVorloDetected())
    {
        dialogs.showMessage (juce::MessageBoxIconType::InfoIcon, KeyboardProblem::title,
                             KeyboardProblem::notVorloText (manager.getDeviceCode()));
        return false;
    }

    return true;
}

void CommandButtons::sendToKeyboard()
{
    if (! checkKeyboardCanBeSet())
        return;

    const int memory = chosenMemory();
    // The send is synchronous, so the wait cursor covers it; the copy is redisplayed before the
    // report is shown.
    juce::MouseCursor::showWaitCursor();
    const auto report = manager.sendAllToKeyboard (memory);
    juce::MouseCursor::hideWaitCursor();
    showEditorsCopy();

    reportSend (report, memory);
}

void CommandButtons::reportSend (const SendAllReport& report, int memory)
{
    // A refused model gets the same message as checkKeyboardCanBeSet gives, and nothing else is
    // reported.
    if (report.refusedModel)
    {
        dialogs.showMessage (juce::MessageBoxIconType::InfoIcon, KeyboardProblem::title,
                             KeyboardProblem::notVorloText (manager.getDeviceCode()));
        return;
    }

    // An empty problem text means the send is taken as complete.
    const auto problem = report.describeProblem (memory);
    if (problem.isEmpty())
        // At the memory box: the memory it names, and nothing it hides.
        widgets.notice->show ("Stored in memory " + juce::String (memory), *widgets.memoryCombo);
    else
        dialogs.showMessage (juce::MessageBoxIconType::WarningIcon, KeyboardProblem::title, problem);
}
