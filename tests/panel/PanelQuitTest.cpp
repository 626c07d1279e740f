/*
 * Checks confirmQuit on a panel whose read-back has finished. With no edits it returns true
 * without a dialog. With an edit it asks "Unsaved Changes", and the scripted answer decides:
 * cancel keeps the panel open and discard closes it without sending. Save closes only once a file
 * is chosen and written, and send closes only if the keyboard stored the edits. After a file is
 * saved with the edits and loaded back, the panel closes without asking.
 */
#include "documents/SettingsFile.h"
#include "support/DocumentFiles.h"
#include "support/PanelRig.h"

#include <gmock/gmock.h>

// Closing the editor: nothing the user changed is lost without their word.
class PanelQuit : public PanelRig
{
protected:
    void SetUp() override
    {
        createPanel();
        // Waits for the read-back so the baselines hold the keyboard's values before any edit.
        ASSERT_TRUE (runMessageLoopUntil ([this] { return readBackFinished (keyboard); }));
        tick();
    }

    void editKnob1()
    {
        pick ("0x30");
        // CC item 20 replaces the keyboard's 10, which the discard test checks is still there.
        choose (*widgets().ccNumberCombo, 20);
        ASSERT_TRUE (manager().getBaselines().hasUnsavedChanges());
    }

    // The order gives the answer index passed to answerChoice: cancel 0, save 1, send 2, discard
    // 3.
    enum Button
    {
        cancel,
        save,
        send,
        discard
    };

    SimulatedKeyboard keyboard { ports };
    ScratchFolder scratch;
};

TEST_F (PanelQuit, WithoutEditsItClosesWithoutAQuestion)
{
    pick ("0x30"); // looking changes nothing
    EXPECT_TRUE (panel->confirmQuit());
    EXPECT_TRUE (dialogs.getShown().empty());
}

TEST_F (PanelQuit, WithEditsItAsksAndEachAnswerDoesWhatItSays)
{
    editKnob1();

    dialogs.answerChoice (cancel);
    EXPECT_FALSE (panel->confirmQuit());
    ASSERT_EQ (dialogs.countTitled ("Unsaved Changes"), 1);

    dialogs.answerChoice (discard);
    EXPECT_TRUE (panel->confirmQuit());
    EXPECT_EQ (keyboard.inspect ([] (const KeyboardModel& k) { return k.working.controls.at (0x30)[3]; }), 10) << "nothing sent";
}

TEST_F (PanelQuit, SaveWritesTheEditsAndThenCloses)
{
    editKnob1();
    const auto file = scratch.file ("Before closing.vorlo25");
    dialogs.answerChoice (save);
    dialogs.answerFile (file);

    EXPECT_TRUE (panel->confirmQuit());

    // A fresh cache loaded from the file, so the 20 can only come from what the save wrote.
    ValueCache saved;
    ASSERT_TRUE (SettingsFile::load (saved, file).wasOk());
    EXPECT_EQ (saved.getItemParam (3, 0x30), 20);
}

TEST_F (PanelQuit, SendStoresTheEditsAndClosesOnlyWhenTheyGotThere)
{
    editKnob1();
    // Item index 4 is memory 5, which is why memories[5] is read below.
    choose (*widgets().memoryCombo, 4);
    dialogs.answerChoice (send);
    EXPECT_TRUE (panel->confirmQuit());
    ASSERT_TRUE (ports.waitUntilIdle());
    EXPECT_EQ (keyboard.inspect ([] (const KeyboardModel& k) { return k.memories[5]->controls.at (0x30)[3]; }), 20);

    // A second edit, so there are unsent changes again when the send fails.
    choose (*widgets().ccNumberCombo, 21);
    keyboard.unplug();
    dialogs.answerChoice (send);
    EXPECT_FALSE (panel->confirmQuit()) << "a send that failed keeps the editor open, with the edits";
    EXPECT_TRUE (manager().getBaselines().hasUnsavedChanges());
}

TEST_F (PanelQuit, ASaveThatIsCancelledKeepsTheEditorOpen)
{
    editKnob1();
    dialogs.answerChoice (save);
    // No file answers the chooser as cancelled, so nothing is saved.
    dialogs.answerFile (std::nullopt);
    EXPECT_FALSE (panel->confirmQuit());
}

TEST_F (PanelQuit, ALoadedFileIsKeptInThatFile)
{
    editKnob1();
    const auto file = scratch.file ("Gig.vorlo25");
    // The file is written with the edit already in the cache, so once it is loaded the panel has
    // nothing left to ask about.
    ASSERT_TRUE (SettingsFile::save (manager().getCache(), file).wasOk());
    dialogs.answerFile (file);
    widgets().loadButton->triggerClick();
    flushMessageLoop();

    EXPECT_TRUE (panel->confirmQuit());
    EXPECT_EQ (dialogs.countTitled ("Unsaved Changes"), 0);
}
