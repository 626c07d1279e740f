/*
 * Tests the panel's Load, Save, Chart and Send commands end to end. Each test queues a chosen
 * file, and where needed an OK answer, on the rig's dialogs object, then clicks a button or calls
 * saveSettingsAs. It then checks the dialogs recorded, the notice, the files on disk, and the
 * manager's cache and baselines. Where a SimulatedKeyboard is attached, it also checks what the
 * keyboard stored in its memories. The fixture either builds a panel that found no keyboard or
 * reads a simulated one first, and writeGigFile produces a file whose load is visible in every box
 * it touches.
 */
#include "documents/SettingsFile.h"
#include "protocol/OrvaneMidiMessage49.h"
#include "support/DocumentFiles.h"
#include "support/PanelRig.h"

#include <gmock/gmock.h>

using ::testing::HasSubstr;

// "Load...", "Save..." and "Chart..." through the dialog seam, against the
// simulated keyboard where one is needed.
class PanelDocuments : public PanelRig
{
protected:
    // A panel that found no keyboard, its alert about that dismissed.
    void createPanelWithoutKeyboard()
    {
        createPanel();
        // The ticks and the flush run the panel's timer and its queued messages until the search
        // for a keyboard ends. forgetShown then clears the recorded dialogs, so later counts and
        // front() see only the test's own dialogs.
        tick();
        tick();
        flushMessageLoop();
        dialogs.forgetShown();
    }

    void readKeyboard()
    {
        createPanel();
        // Fails the test rather than going on with a panel that never finished reading.
        ASSERT_TRUE (runMessageLoopUntil ([this] { return readBackFinished (*keyboard); }));
        tick(); // the inputs close: sending needs none
    }

    void click (juce::Button& button)
    {
        // triggerClick posts the click, so the flush makes the command run before the test checks
        // anything.
        button.triggerClick();
        flushMessageLoop();
    }

    // A settings file unlike both the defaults and the simulated keyboard's
    // factory state: every control on another number, channel 4 and its own
    // range; global channel 5, octave shift -2, other curves.
    juce::File writeGigFile (const juce::String& name = "Gig.vorlo25")
    {
        ValueCache gig;
        // Starts from the defaults so that every control has values before they are shifted.
        gig.applyDefaultValues();
        for (const int id : gig.getControlsWithNumber())
        {
            // Shifts each number by 5 and wraps it at 128, so 125 becomes 2.
            gig.setItemParam (3, id, (gig.getItemParam (3, id) + 5) % 128);
            // Parameter 2 holds 3, which the channel box shows as "4".
            gig.setItemParam (2, id, 3);
            gig.setItemParam (4, id, 2);
            gig.setItemParam (5, id, 120);
        }
        // Gives knob 1 the number 10, which the load test expects to see as "10 - Pan".
        gig.setItemParam (3, 0x30, 10);
        // Global 6 holds 4, which the global channel box shows as "5".
        gig.setGlobal (6, 4);
        gig.setGlobal (3, -2);
        gig.setCurve (4, 1);
        gig.setCurve (1, 2);
        gig.setCurve (3, 1);
        const auto file = scratch.file (name);
        // EXPECT still returns the file when the save fails, so the calling test goes on and
        // reports its own failures too.
        EXPECT_TRUE (SettingsFile::save (gig, file).wasOk());
        return file;
    }

    ScratchFolder scratch;
    std::unique_ptr<SimulatedKeyboard> keyboard;
};

TEST_F (PanelDocuments, SaveKeepsTheEditsAndAsksWhereFromTheDocumentsFolder)
{
    createPanelWithoutKeyboard();
    // This edit makes the baselines report unsaved changes, and a successful save must clear them.
    manager().setItemParam (3, 0x30, 11);
    ASSERT_TRUE (manager().getBaselines().hasUnsavedChanges());
    dialogs.answerFile (scratch.file ("Gig.vorlo25"));

    EXPECT_TRUE (panel->saveSettingsAs());

    ValueCache saved;
    ASSERT_TRUE (SettingsFile::load (saved, scratch.file ("Gig.vorlo25")).wasOk());
    EXPECT_EQ (saved.getItemParam (3, 0x30), 11);
    EXPECT_FALSE (manager().getBaselines().hasUnsavedChanges());

    // The file chooser is the first dialog shown.
    const auto chooser = dialogs.getShown().front();
    EXPECT_EQ (chooser.title, "Please select the settings file where to save...");
    EXPECT_EQ (chooser.text, "*.vorlo25");
    const auto documents = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);
    // The chooser opens in the Documents folder, or in the home folder when Documents is not a
    // directory.
    EXPECT_EQ (chooser.startIn, documents.isDirectory() ? documents : juce::File::getSpecialLocation (juce::File::userHomeDirectory));
    EXPECT_EQ (widgets().notice->getText(), "Saved as Gig.vorlo25");
}

// The extension is added to the name typed unless it already ends in it: a
// dot in the name is the user's, and the question about replacing a file
// names the file that would be written.
TEST_F (PanelDocuments, TheExtensionIsAddedToTheNameTypedNeverSwappedIn)
{
    const struct
    {
        const char* typed;
        const char* written;
        bool chart;
    } cases[] = {
        { "Gig v1.2", "Gig v1.2.vorlo25", false },  { "Set 2.0", "Set 2.0.vorlo25", false }, { "Gig.txt", "Gig.txt.vorlo25", false },
        { "Gig.vorlo25", "Gig.vorlo25", false },    { "Gig.VORLO25", "Gig.VORLO25", false }, { "Chart v1.2", "Chart v1.2.html", true },
        { "Chart.htm", "Chart.htm.html", true },    { "Chart.html", "Chart.html", true },
    };

    createPanelWithoutKeyboard();
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.typed);
        // A fresh folder for each case means the first save never meets a file already there.
        const ScratchFolder folder;
        auto& button = c.chart ? *widgets().chartButton : *widgets().saveButton;
        // The name made by swapping the extension in, where that differs: its
        // file is not the one the user meant and stays as it is.
        const auto swapped = folder.file (c.typed).withFileExtension (c.chart ? "html" : "vorlo25");
        const bool swapDiffers = swapped.getFileName() != c.written;
        if (swapDiffers)
            swapped.replaceWithText ("kept");
        dialogs.forgetShown();
        dialogs.answerFile (folder.file (c.typed));
        click (button);

        // The planted swap file must not raise the replace question.
        EXPECT_EQ (dialogs.countTitled ("File Already Exists"), 0);
        EXPECT_THAT (folder.file (c.written).loadFileAsString().toStdString(), HasSubstr (c.chart ? "<html" : "<Settings>"));
        EXPECT_TRUE (! swapDiffers || swapped.loadFileAsString() == "kept");

        // Again: now the question names the file written.
        dialogs.forgetShown();
        dialogs.answerFile (folder.file (c.typed));
        // The user refuses to replace, so the question is asked but nothing is written.
        dialogs.answerOk (false);
        click (button);
        ASSERT_EQ (dialogs.countTitled ("File Already Exists"), 1);
        // The question quotes the name that would be written, not the name typed.
        EXPECT_THAT (dialogs.getShown().back().text.toStdString(), HasSubstr ("\"" + juce::String (c.written).toStdString() + "\" already exists"));
    }
}

TEST_F (PanelDocuments, LoadWithAControlSelectedShowsItsLoadedValuesAndWritesNothingBack)
{
    createPanelWithoutKeyboard();
    pick ("0x30");
    // Before the load, knob 1 shows the default number.
    ASSERT_EQ (widgets().ccNumberCombo->getText(), "7 - Channel Volume");
    dialogs.answerFile (writeGigFile());

    click (*widgets().loadButton);

    // These are the values writeGigFile gave knob 1 and the global channel.
    EXPECT_EQ (widgets().ccNumberCombo->getText(), "10 - Pan");
    EXPECT_EQ (widgets().channelCombo->getText(), "4");
    EXPECT_EQ (widgets().globalChannelCombo->getText(), "5");
    // Showing the loaded values in the boxes must not record them as edits, so every parameter
    // keeps the file as its source.
    for (int p = 1; p <= 6; ++p)
        EXPECT_EQ (manager().getCache().getItemSource (p, 0x30), ValueSource::file) << "showing wrote parameter " << p << " back";
    EXPECT_EQ (manager().getCache().getGlobalSource (6), ValueSource::file);
    // A load resets the baselines, so nothing counts as unsaved.
    EXPECT_FALSE (manager().getBaselines().hasUnsavedChanges());
}

TEST_F (PanelDocuments, LoadWithoutAKeyboardSaysTheFileWasLoadedAndNothingElse)
{
    createPanelWithoutKeyboard();
    dialogs.answerFile (writeGigFile());

    click (*widgets().loadButton);

    // With no keyboard, no alert about the keyboard follows the chooser.
    ASSERT_EQ (dialogs.getShown().size(), 1u) << "the file chooser, and no alert";
    EXPECT_EQ (dialogs.getShown().front().title, "Please select the settings file you want to load...");
    EXPECT_EQ (dialogs.getShown().front().text, "*.vorlo25");
    EXPECT_EQ (widgets().notice->getText(), "Loaded Gig.vorlo25");
    EXPECT_TRUE (widgets().notice->isVisible());
    // This is global 3 as writeGigFile set it.
    EXPECT_EQ (manager().getGlobal (3), -2);
}

TEST_F (PanelDocuments, LoadThenSendToMemory8LeavesMemory8EqualToTheFile)
{
    keyboard = std::make_unique<SimulatedKeyboard> (ports);
    readKeyboard();
    const auto file = writeGigFile();
    dialogs.answerFile (file);
    click (*widgets().loadButton);

    // Item 7 of the memory box is memory 8, which the notice names at the end of the test.
    choose (*widgets().memoryCombo, 7);
    click (*widgets().sendButton);
    // Waits until the sent messages have reached the simulated keyboard.
    ASSERT_TRUE (ports.waitUntilIdle());

    ValueCache expected;
    ASSERT_TRUE (SettingsFile::load (expected, file).wasOk());
    // inspect runs the lambda on the keyboard's model and returns an optional memory.
    const auto memory8 = keyboard->inspect ([] (const KeyboardModel& k) { return k.memories[8]; });
    ASSERT_TRUE (memory8.has_value());
    // Checks there are more than 30 controls, so the loop below compares real content.
    ASSERT_GT (memory8->controls.size(), 30u);
    for (const auto& [id, setting] : memory8->controls)
    {
        if (id == 0x41) // the pitch strip is never sent
            continue;
        for (int p = 1; p <= 6; ++p)
            EXPECT_EQ (setting[(size_t) p], expected.getItemParam (p, id)) << "parameter " << p << " of " << id;
    }
    EXPECT_EQ (memory8->globals[6], 4);
    EXPECT_EQ (memory8->curves[4], 1);
    EXPECT_EQ (memory8->curves[1], 2);
    EXPECT_EQ (memory8->curves[3], 1);
    EXPECT_EQ (widgets().notice->getText(), "Stored in memory 8");
}

TEST_F (PanelDocuments, ASaveAfterReadingHoldsNoGuessesSoLoadAndSendLeaveTheOctaveButtonsAlone)
{
    // The keyboard does not report its octave buttons: the editor only guesses them.
    keyboard = std::make_unique<SimulatedKeyboard> (ports);
    // The working copy holds 50 in parameter 3 of control 0x20 before the panel reads it.
    keyboard->change ([] (KeyboardModel& k) { k.working.controls[0x20][3] = 50; });
    readKeyboard();
    const auto file = scratch.file ("Read.vorlo25");
    dialogs.answerFile (file);
    ASSERT_TRUE (panel->saveSettingsAs());
    // 0x20 is 32 in decimal, so this checks that the guessed control is left out of the saved
    // file.
    EXPECT_THAT (file.loadFileAsString().toStdString(), ::testing::Not (HasSubstr ("ID=\"32\"")));

    dialogs.answerFile (file);
    click (*widgets().loadButton);
    click (*widgets().sendButton);
    ASSERT_TRUE (ports.waitUntilIdle());

    // Send goes to memory 1 here, and the octave buttons keep 50 because the file holds nothing
    // for them.
    EXPECT_EQ (keyboard->inspect ([] (const KeyboardModel& k) { return k.memories[1]->controls.at (0x20)[3]; }), 50);
    EXPECT_EQ (keyboard->inspect ([] (const KeyboardModel& k) { return k.memories[1]->controls.at (0x30)[3]; }), 10)
        << "what was read is in the file and goes back as it was";
}

// A value that fits no parameter refuses the whole file, with the control
// and the value named: nothing of it reaches the editor or the keyboard.
TEST_F (PanelDocuments, AFileWithAValueThatFitsNoParameterIsRefusedWholeAndSendWritesOnlyWhatTheEditorHeld)
{
    const struct
    {
        const char* items;
        const char* reason;
    } cases[] = {
        { "<Item ID=\"48\" Mode=\"99\" Chan=\"200\" Num=\"300\"/>", "knob 1: mode 99 is not a mode (0 to 14)" },
        { "<Item ID=\"1\" Num=\"20\"/><Item ID=\"48\" Mode=\"-5\"/>", "knob 1: mode -5 is not a mode (0 to 14)" },
        { "<Item ID=\"48\" Chan=\"300\"/>", "knob 1: channel 300 is not a channel (0 to 15, 64, 65 for the global channel, 126 or 127)" },
        { "<Item ID=\"112\" Num=\"200\"/>", "pad 1: number 200 is not a number from 0 to 127" },
        { "<Item ID=\"48\" Option=\"32767\"/>", "knob 1: option 32767 is not an option from 0 to 127" },
    };

    keyboard = std::make_unique<SimulatedKeyboard> (ports);
    readKeyboard();
    pick ("0x01");
    // Edits knob 2 so that there are unsaved changes, which each refused load must leave in place.
    choose (*widgets().channelCombo, 4);
    // The cache as text, so each refused load can be compared against it character for character.
    const auto before = SettingsFile::toText (manager().getCache());

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.reason);
        const auto file = scratch.write ("odd.vorlo25", "<Settings><Items>" + juce::String (c.items) + "</Items></Settings>");
        dialogs.forgetShown();
        dialogs.answerFile (file);
        click (*widgets().loadButton);

        ASSERT_EQ (dialogs.countTitled ("File Problem"), 1);
        EXPECT_EQ (dialogs.getShown().back().text, "The settings file \"" + file.getFullPathName() + "\" was not loaded: " + c.reason
                                                       + ". Nothing in the editor was changed.");
        // Every refused load leaves the cache exactly as it was.
        EXPECT_EQ (SettingsFile::toText (manager().getCache()), before);
        EXPECT_TRUE (manager().getBaselines().hasUnsavedChanges()) << "the edit of knob 2 is still to be kept";
    }

    dialogs.forgetShown();
    click (*widgets().sendButton);
    ASSERT_TRUE (ports.waitUntilIdle());
    // No message sent carries data outside seven bits, so no refused value reached the send.
    for (const auto& m : keyboard->getReceivedMessages())
        EXPECT_TRUE (OrvaneMidiMessage49 (m).hasOnlySevenBitData());
    const auto knob1 = keyboard->inspect ([] (const KeyboardModel& k) { return k.memories[1]->controls.at (0x30); });
    const auto working = keyboard->inspect ([] (const KeyboardModel& k) { return k.working.controls.at (0x30); });
    EXPECT_EQ (knob1, working) << "knob 1 as the keyboard had it";
    // Knob 2's channel edit, parameter 2 set to 4, is what Send stored.
    EXPECT_EQ (keyboard->inspect ([] (const KeyboardModel& k) { return k.memories[1]->controls.at (0x01)[2]; }), 4);
    EXPECT_EQ (widgets().notice->getText(), "Stored in memory 1");
}

// A global or a curve beyond what its box offers would blank the box and
// reach the keyboard's memory: the file is refused whole, naming it.
TEST_F (PanelDocuments, AGlobalOrCurveBeyondWhatItsBoxOffersRefusesTheFileAndNothingOfItIsSent)
{
    keyboard = std::make_unique<SimulatedKeyboard> (ports);
    readKeyboard();
    // A snapshot of what the keyboard held, to compare against after Send.
    const auto read = keyboard->inspect ([] (const KeyboardModel& k) { return k.working; });

    struct Case
    {
        const char* section;
        int index, value;
        const char* named;
    };
    const Case cases[] = {
        { "Globals", 6, 20, "the global channel 20 is not a channel" },
        { "Globals", 6, -1, "the global channel -1 is not a channel" },
        { "Curves", 4, 9, "the knob acceleration 9 is not one of its items (0 to 2)" },
        { "Curves", 1, 4, "the velocity curve 4 is not one of its items (0 to 3)" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.named);
        // Each file pairs a valid item, knob 1 with number 99, with one bad global or curve. For
        // example, the first case gives <Globals><Param ID="6" Value="20"/></Globals>.
        const auto text = juce::String ("<Settings><Items><Item ID=\"48\" Num=\"99\"/></Items><") + c.section + "><Param ID=\""
                        + juce::String (c.index) + "\" Value=\"" + juce::String (c.value) + "\"/></" + c.section + "></Settings>";
        dialogs.answerFile (scratch.write ("odd.vorlo25", text));
        click (*widgets().loadButton);
        // Each case must end in a File Problem alert.
        ASSERT_EQ (dialogs.getShown().back().title, "File Problem");
        EXPECT_THAT (dialogs.getShown().back().text.toStdString(), HasSubstr (c.named));
        EXPECT_THAT (dialogs.getShown().back().text.toStdString(), HasSubstr ("Nothing in the editor was changed."));
    }

    click (*widgets().sendButton);
    ASSERT_TRUE (ports.waitUntilIdle());
    const auto stored = keyboard->inspect ([] (const KeyboardModel& k) { return k.memories[1]; });
    ASSERT_TRUE (stored.has_value());
    // Memory 1 holds what was read, including knob 1's number, and nothing of the refused files.
    EXPECT_EQ (stored->globals[6], read.globals[6]);
    EXPECT_EQ (stored->curves[4], read.curves[4]);
    EXPECT_EQ (stored->curves[1], read.curves[1]);
    EXPECT_EQ (stored->controls.at (0x30)[3], read.controls.at (0x30)[3]) << "nothing of a refused file is taken";
}

TEST_F (PanelDocuments, ASaveThatCannotBeWrittenShowsWhyAndLeavesTheOldFile)
{
    createPanelWithoutKeyboard();
    const auto existing = scratch.write ("Gig.vorlo25", "last week's settings");
    dialogs.answerFile (existing);
    // The user agrees to replace the file, so the failure can only come from the writing itself.
    dialogs.answerOk (true);

    bool saved = true;
    {
        // The limit is held only inside this block, so it is gone before the checks read the file
        // back.
        const FileSizeLimit diskFull (64);
        saved = panel->saveSettingsAs();
    }

    EXPECT_FALSE (saved);
    // The old contents survive, so a failed write must not have truncated the existing file first.
    EXPECT_EQ (existing.loadFileAsString(), "last week's settings");
    ASSERT_EQ (dialogs.countTitled ("File Problem"), 1);
    const auto text = dialogs.getShown().back().text.toStdString();
    EXPECT_THAT (text, HasSubstr ("The settings were not saved to \"" + existing.getFullPathName().toStdString() + "\": writing failed"));
    EXPECT_THAT (text, HasSubstr ("Any file that was there is unchanged."));
    // A failed save shows no notice.
    EXPECT_FALSE (widgets().notice->isVisible());
}

TEST_F (PanelDocuments, SaveAndChartRefuseAReadOnlyFileWithoutAskingToReplaceItAndWriteThroughALink)
{
    createPanelWithoutKeyboard();
    const juce::String kept ("kept as it was");

    for (auto* button : { widgets().saveButton.get(), widgets().chartButton.get() })
    {
        const bool chart = button == widgets().chartButton.get();
        const juce::String extension = chart ? ".html" : ".vorlo25";
        SCOPED_TRACE (extension);

        // Asked whether to replace it, the user would say yes only to be
        // refused: it is refused at once.
        const auto readOnly = scratch.write ("read-only" + extension, kept);
        // Must succeed, or the case would not test a read-only file at all.
        ASSERT_TRUE (readOnly.setReadOnly (true));
        dialogs.forgetShown();
        dialogs.answerFile (readOnly);
        click (*button);

        EXPECT_EQ (readOnly.loadFileAsString(), kept);
        EXPECT_EQ (dialogs.countTitled ("File Already Exists"), 0);
        ASSERT_EQ (dialogs.countTitled ("File Problem"), 1);
        EXPECT_THAT (dialogs.getShown().back().text.toStdString(),
                     HasSubstr ("\"" + readOnly.getFullPathName().toStdString() + "\": it is read-only"));

        // A folder of that name, the same.
        const auto folder = scratch.file ("folder" + extension);
        ASSERT_TRUE (folder.createDirectory());
        dialogs.forgetShown();
        dialogs.answerFile (folder);
        click (*button);

        // The folder is still a folder and was not replaced by a file.
        EXPECT_TRUE (folder.isDirectory());
        EXPECT_EQ (dialogs.countTitled ("File Already Exists"), 0);
        ASSERT_EQ (dialogs.countTitled ("File Problem"), 1);
        EXPECT_THAT (dialogs.getShown().back().text.toStdString(), HasSubstr ("\": it is a folder"));

        const auto target = scratch.write ("target" + extension, kept);
        const auto link = scratch.file ("link" + extension);
        // Creates link pointing at target; false means an existing link is not overwritten.
        ASSERT_TRUE (target.createSymbolicLink (link, false));
        dialogs.forgetShown();
        dialogs.answerFile (link);
        // The link already exists, so the replace question comes up and is answered yes.
        dialogs.answerOk (true);
        click (*button);

        EXPECT_EQ (dialogs.countTitled ("File Problem"), 0);
        // The write goes through the link to the target and leaves the link in place.
        EXPECT_TRUE (link.isSymbolicLink());
        EXPECT_THAT (target.loadFileAsString().toStdString(), HasSubstr (chart ? "<html" : "<Settings"));
    }
}

TEST_F (PanelDocuments, AFileThatIsNotLoadedSaysWhyAndChangesNothing)
{
    createPanelWithoutKeyboard();
    const auto before = SettingsFile::toText (manager().getCache());
    // A file carrying a document type declaration, which the loader refuses before it applies
    // anything.
    const auto file = scratch.write ("bomb.vorlo25", "<!DOCTYPE x [<!ENTITY a \"&a;&a;\">]><Settings a=\"&a;\"/>");
    dialogs.answerFile (file);

    click (*widgets().loadButton);

    ASSERT_EQ (dialogs.countTitled ("File Problem"), 1);
    EXPECT_EQ (dialogs.getShown().back().text,
               "The settings file \"" + file.getFullPathName()
                   + "\" was not loaded: it contains a document type declaration, which settings "
                     "files never have. Nothing in the editor was changed.");
    EXPECT_EQ (SettingsFile::toText (manager().getCache()), before);
}

TEST_F (PanelDocuments, TheChartButtonWritesAnHtmlChartAfterTheSameQuestions)
{
    createPanelWithoutKeyboard();
    EXPECT_TRUE (widgets().chartButton->isVisible());
    EXPECT_THAT (widgets().chartButton->getTooltip().toStdString(), HasSubstr ("chart"));
    // Sets global 3 to -2 with the keyboard as its source; the chart must print it in a table
    // cell.
    manager().getCache().setGlobal (3, -2, ValueSource::keyboard);
    scratch.write ("Chart.html", "old chart");
    // "Chart" is typed without an extension, so .html is added and the existing Chart.html raises
    // the replace question.
    dialogs.answerFile (scratch.file ("Chart"));
    dialogs.answerOk (true);

    click (*widgets().chartButton);

    EXPECT_EQ (dialogs.countTitled ("File Already Exists"), 1);
    EXPECT_EQ (dialogs.getShown().front().title, "Please select the chart file...");
    EXPECT_EQ (dialogs.getShown().front().text, "*.html");
    EXPECT_THAT (scratch.file ("Chart.html").loadFileAsString().toStdString(), HasSubstr ("<td>-2</td>"));
}

// The notices of Send, Save and Load hide no box, whichever control is picked
// and whichever option box shows.
TEST_F (PanelDocuments, TheNoticesOfTheCommandsHideNoBox)
{
    keyboard = std::make_unique<SimulatedKeyboard> (ports);
    readKeyboard();
    const auto file = scratch.file ("Notice.vorlo25");

    // Lists every visible combo box or text editor whose bounds meet the notice's visible area,
    // and gives an empty string when none does.
    const auto boxesHidden = [this]
    {
        juce::StringArray hidden;
        const auto area = widgets().notice->visibleArea();
        for (auto* child : panel->getChildren())
            if (child->isVisible() && (dynamic_cast<juce::ComboBox*> (child) != nullptr || dynamic_cast<juce::TextEditor*> (child) != nullptr)
                && child->getBounds().intersects (area))
                hidden.add (child->getName());
        return hidden.joinIntoString (", ");
    };

    // A knob, a pad and the pitch strip are picked in turn, so each shows a different set of
    // option boxes.
    for (const auto* control : { "0x30", "0x70", "0x41" })
    {
        pick (control);
        click (*widgets().sendButton);
        ASSERT_TRUE (widgets().notice->isVisible());
        EXPECT_EQ (boxesHidden(), "") << "after Send with " << control;

        dialogs.answerFile (file);
        dialogs.answerOk (true); // replacing the last round's
        ASSERT_TRUE (panel->saveSettingsAs());
        EXPECT_EQ (boxesHidden(), "") << "after Save with " << control;

        dialogs.answerFile (file);
        click (*widgets().loadButton);
        // The load must succeed, or the notice checked would not be the Load notice.
        ASSERT_EQ (widgets().notice->getText(), "Loaded Notice.vorlo25");
        EXPECT_EQ (boxesHidden(), "") << "after Load with " << control;
    }
}
