/*
 * Exercises UpdaterRunner::runFirmwareUpdate against a simulated keyboard and boot loader sharing
 * virtual MIDI ports, with scripted dialogs in place of the user. Each test builds a manager,
 * writes a patterned firmware file into its own temporary folder, and runs the update. It then
 * checks the Outcome, the last dialog shown, and what the boot loader and keyboard received.
 * Cancel comes from ScriptedDialogs pressing it once a condition on the boot loader holds.
 * HoldingClock can stall the worker so that press lands mid-transfer. Fixture members are built in
 * declaration order, so the ports exist before the clock and simulators that take them.
 */
#include "firmware/UpdaterRunner.h"
#include "sim/SimulatedBootLoader.h"
#include "sim/SimulatedKeyboard.h"
#include "support/ScriptedDialogs.h"
#include "support/SettlingClock.h"

#include <gmock/gmock.h>

using Outcome = UpdaterRunner::Outcome;

namespace
{
// Byte i is (i * 13 + 5) mod 256, so neighbouring bytes differ and a shifted or dropped block
// fails the comparison. For example, index 0 gives 5, index 1 gives 18 and index 20 gives 265 &
// 0xFF = 9.
std::vector<juce::uint8> patternOfSize (int size)
{
    std::vector<juce::uint8> bytes ((size_t) size);
    for (int i = 0; i < size; ++i)
        bytes[(size_t) i] = (juce::uint8) ((i * 13 + 5) & 0xFF);
    return bytes;
}

// Matches by shape only: any SysEx whose data is four bytes long with 0x06 as its third byte
// counts.
bool isIdentityRequest (const juce::MidiMessage& m) { return m.isSysEx() && m.getSysExDataSize() == 4 && m.getSysExData()[2] == 0x06; }

// A settling clock that can hold the firmware worker at its waits once a
// condition holds, until it is asked to stop. A Cancel pressed when the
// condition holds then lands there, however late a busy machine runs the
// thread that presses it: the transfer cannot run on to its end meanwhile.
class HoldingClock : public SettlingClock
{
public:
    using SettlingClock::SettlingClock;

    // Set and cleared while no update runs.
    void holdWorkerWhen (std::function<bool()> condition) { hold = std::move (condition); }

    // The base clock settles first, so any answer in flight has arrived before the hold is
    // checked.
    void sleep (int milliseconds) override
    {
        SettlingClock::sleep (milliseconds);
        waitWhileHeld();
    }

    void sleepUntil (double millisecondCounterHiRes) override
    {
        SettlingClock::sleepUntil (millisecondCounterHiRes);
        waitWhileHeld();
    }

private:
    // Spins in 1 ms steps until the condition goes false, is cleared, or the worker is asked to
    // exit. The hold therefore never outlasts a Cancel.
    void waitWhileHeld() const
    {
        // Only the worker is held: the message thread has no one to stop it.
        if (juce::Thread::getCurrentThread() == nullptr)
            return;
        // The condition is read again on every pass, so it sees the boot loader's counters move.
        // An empty function holds nothing.
        while (hold && hold() && ! juce::Thread::currentThreadShouldExit())
            juce::Thread::sleep (1);
    }

    std::function<bool()> hold;
};
} // namespace

// A manager that knows the keyboard, as after detection, and the keyboard
// restarted in boot-loader mode beside it. Dialogs are scripted and the
// clock waits for every answer in flight before moving on.
class UpdaterRunnerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Inputs stay allowed for the whole test; TearDown turns them off only after the manager
        // is gone.
        OrvaneManager49::setMidiInputsAllowed (true);
        // A name of its own: tests run in parallel processes, and a shared
        // name let one test's tear-down delete another's firmware files.
        folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("vorlo-firmware-test-" + juce::Uuid().toString());
        // ASSERT in SetUp ends the test before any firmware file is written to a folder that does
        // not exist.
        ASSERT_TRUE (folder.createDirectory());
    }

    void TearDown() override
    {
        // The manager goes first, while inputs are still allowed and before its firmware files are
        // deleted.
        manager.reset();
        OrvaneManager49::setMidiInputsAllowed (false);
        folder.deleteRecursively();
    }

    OrvaneManager49& connectKeyboard()
    {
        // Replacing the pointer destroys any manager an earlier call made.
        manager = std::make_unique<OrvaneManager49> (ports, clock);
        // The same port name serves as input and output, so the manager treats the keyboard as
        // found without running detection.
        manager->setDevice (SimulatedKeyboard::defaultPortName, SimulatedKeyboard::defaultPortName, DeviceCode::vorlo);
        return *manager;
    }

    juce::File writeFirmware (int size)
    {
        // The size is part of the name, so writing the same size again replaces the earlier file.
        const auto file = folder.getChildFile ("VORLO_" + juce::String (size) + ".bin");
        const auto bytes = patternOfSize (size);
        // JUCE's replaceWithData deletes the file when given zero bytes, so an empty image needs
        // create() to exist at all.
        if (size == 0)
            file.create();
        else
            file.replaceWithData (bytes.data(), bytes.size());
        return file;
    }

    // The user confirms the question; the update runs with this file.
    Outcome update (const juce::File& file)
    {
        // Queues the OK for the confirmation question. Tests that refuse it call answerOk(false)
        // and the runner themselves.
        dialogs.answerOk (true);
        return UpdaterRunner::runFirmwareUpdate (manager.get(), file, dialogs);
    }

    ScriptedDialogs::Shown lastShown() const
    {
        const auto shown = dialogs.getShown();
        // With no dialog shown, a default Shown comes back, so the field checks fail instead of
        // reading past the end.
        return shown.empty() ? ScriptedDialogs::Shown {} : shown.back();
    }

    std::vector<juce::MidiMessage> sentToKeyboard() const
    {
        std::vector<juce::MidiMessage> messages;
        // Only messages sent on the keyboard's editor output count; traffic to the boot loader is
        // excluded.
        for (const auto& s : ports.getSentMessages (keyboard.getEditorOutput()))
            messages.push_back (s.message);
        return messages;
    }

    VirtualMidiPorts ports;
    HoldingClock clock { ports };
    SimulatedKeyboard keyboard { ports };
    SimulatedBootLoader bootLoader { ports };
    ScriptedDialogs dialogs;
    std::unique_ptr<OrvaneManager49> manager;
    juce::File folder;
};

TEST_F (UpdaterRunnerTest, ASuccessfulUpdateSaysSoAndLooksForTheKeyboardAgain)
{
    connectKeyboard();
    const auto file = writeFirmware (1536);

    EXPECT_EQ (update (file), Outcome::succeeded);

    auto expected = patternOfSize (1536);
    EXPECT_EQ (bootLoader.getReceivedImage(), expected);
    EXPECT_EQ (lastShown().title, UpdaterRunner::resultTitle);
    EXPECT_EQ (lastShown().text, UpdaterRunner::succeededText);
    EXPECT_EQ (lastShown().icon, juce::MessageBoxIconType::InfoIcon);
    EXPECT_EQ (dialogs.countTitled (UpdaterRunner::upgradeModeTitle), 1);
    EXPECT_EQ (dialogs.countTitled (UpdaterRunner::progressTitle), 1);

    // Detection starts again, and the keyboard hears its identity request.
    EXPECT_TRUE (manager->isProbing());
    // Lets queued messages reach the keyboard before its received list is read.
    ASSERT_TRUE (ports.waitUntilIdle());
    const auto received = keyboard.getReceivedMessages();
    EXPECT_TRUE (std::any_of (received.begin(), received.end(), isIdentityRequest));
}

TEST_F (UpdaterRunnerTest, CancelAtTheQuestionClosesTheInputsAndSendsNothing)
{
    connectKeyboard().openInputs();
    dialogs.answerOk (false);

    EXPECT_EQ (UpdaterRunner::runFirmwareUpdate (manager.get(), writeFirmware (600), dialogs), Outcome::abandoned);

    // Only the question was shown: no progress or result dialog follows a refusal.
    EXPECT_EQ (dialogs.getShown().size(), 1u);
    EXPECT_EQ (ports.getNumOpenInputs(), 0);
    EXPECT_TRUE (bootLoader.getReceivedMessages().empty());
    EXPECT_TRUE (sentToKeyboard().empty());
}

TEST_F (UpdaterRunnerTest, TheSettingsPanelsEmptyFileOpensTheChooserFirstAndItsCancelEndsSilently)
{
    connectKeyboard();

    // An empty File makes the runner open the chooser first. No file is scripted, so the chooser
    // comes back empty and the run is abandoned.
    EXPECT_EQ (UpdaterRunner::runFirmwareUpdate (manager.get(), juce::File(), dialogs), Outcome::abandoned);

    ASSERT_EQ (dialogs.getShown().size(), 1u);
    EXPECT_EQ (dialogs.getShown()[0].title, UpdaterRunner::fileChooserTitle);
    EXPECT_TRUE (bootLoader.getReceivedMessages().empty());
}

TEST_F (UpdaterRunnerTest, TheChosenFileIsBurned)
{
    connectKeyboard();
    dialogs.answerFile (writeFirmware (700));

    // The chooser returns the scripted 700-byte file and update() confirms the question. 700 bytes
    // make one full block and a partial one, hence 2.
    EXPECT_EQ (update (juce::File()), Outcome::succeeded);
    EXPECT_EQ (bootLoader.getNumBlocksReceived(), 2);
}

TEST_F (UpdaterRunnerTest, AnEmptyMissingOrOversizedFileIsRefusedBeforeTheQuestionWithNothingSent)
{
    connectKeyboard();
    const struct
    {
        juce::File file;
        const char* says;
    } cases[] = {
        { writeFirmware (0), "is empty" },
        { folder.getChildFile ("VORLO_gone.bin"), "can't be found" },
        { writeFirmware ((int) FirmwareImage::maxBytes + 1), "is too large" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.says);
        // These cases are refused before the question, so no answerOk is needed.
        EXPECT_EQ (UpdaterRunner::runFirmwareUpdate (manager.get(), c.file, dialogs), Outcome::fileRefused);
        EXPECT_EQ (lastShown().title, UpdaterRunner::errorTitle);
        EXPECT_TRUE (lastShown().text.contains (c.says)) << lastShown().text;
    }

    EXPECT_EQ (dialogs.countTitled (UpdaterRunner::upgradeModeTitle), 0);
    EXPECT_TRUE (bootLoader.getReceivedMessages().empty());
    EXPECT_TRUE (sentToKeyboard().empty());
}

TEST_F (UpdaterRunnerTest, AMissingBootLoaderNoLongerCutsTheEditorOffTheKeyboard)
{
    // Unplugged before the manager exists, so the boot loader's ports are absent from the start.
    bootLoader.unplug();
    connectKeyboard();

    EXPECT_EQ (update (writeFirmware (600)), Outcome::bootLoaderNotFound);
    EXPECT_EQ (lastShown().title, UpdaterRunner::errorTitle);
    EXPECT_EQ (lastShown().text, UpdaterRunner::notFoundText);

    // Send still reaches the keyboard.
    EXPECT_TRUE (manager->isKeyboardDetected());
    // Stores into memory 3, which the keyboard model must then hold, proving the editor still
    // reaches the keyboard.
    EXPECT_TRUE (manager->sendAllToKeyboard (3).stored);
    ASSERT_TRUE (ports.waitUntilIdle());
    EXPECT_TRUE (keyboard.inspect ([] (const KeyboardModel& k) { return k.memories[3].has_value(); }));
}

TEST_F (UpdaterRunnerTest, ABootLoaderPortThatWillNotOpenCountsAsNotFound)
{
    // The port is listed but will not open, which the runner must treat like a missing boot
    // loader.
    ports.setFailsToOpen (bootLoader.getEditorOutput(), true);
    connectKeyboard();

    EXPECT_EQ (update (writeFirmware (600)), Outcome::bootLoaderNotFound);
    EXPECT_EQ (lastShown().text, UpdaterRunner::notFoundText);
    EXPECT_TRUE (manager->sendAllToKeyboard (1).stored);
}

TEST_F (UpdaterRunnerTest, CancelDuringTheHandshakeSaysTheBurnWasCanceled)
{
    // A keyboard left in normal mode whose port name matches never answers.
    SimulatedBootLoader::Behaviour silent;
    // With no answer to sync, the runner keeps repeating it; Cancel comes after the third attempt.
    silent.silentToSync = true;
    bootLoader.setBehaviour (silent);
    connectKeyboard();
    dialogs.cancelProgressWhen ([this] { return bootLoader.getNumSyncCommands() >= 3; });

    EXPECT_EQ (update (writeFirmware (600)), Outcome::canceled);
    EXPECT_EQ (lastShown().title, UpdaterRunner::errorTitle);
    EXPECT_EQ (lastShown().text, UpdaterRunner::canceledText);
    // Detection restarts even after a canceled handshake.
    EXPECT_TRUE (manager->isProbing());
}

TEST_F (UpdaterRunnerTest, AnUpdateStoppedAfterABlockWentOutSaysTheFirmwareIsIncomplete)
{
    connectKeyboard();
    // The incomplete notice follows the main text after a blank line.
    const auto incomplete = juce::String ("\n\n") + UpdaterRunner::incompleteText;

    const auto aBlockWentOut = [this] { return bootLoader.getNumBlocksReceived() >= 1; };
    // The hold and Cancel share one condition. Once a block has arrived, the worker stalls at its
    // next wait until Cancel asks it to exit, so the cancel lands before the remaining blocks go
    // out.
    clock.holdWorkerWhen (aBlockWentOut);
    dialogs.cancelProgressWhen (aBlockWentOut);
    EXPECT_EQ (update (writeFirmware (3 * 512)), Outcome::canceled);
    EXPECT_EQ (lastShown().text, UpdaterRunner::canceledText + incomplete);

    // Both are cleared before the second run, so it is neither held nor canceled.
    clock.holdWorkerWhen (nullptr);
    dialogs.cancelProgressWhen (nullptr);
    SimulatedBootLoader::Behaviour stopsAnswering;
    // The boot loader acknowledges the first block but not the second. The run fails with part of
    // the image already written.
    stopsAnswering.silentAfterBlock = 1;
    bootLoader.setBehaviour (stopsAnswering);
    EXPECT_EQ (update (writeFirmware (3 * 512)), Outcome::failed);
    EXPECT_EQ (lastShown().text, UpdaterRunner::failedText + incomplete);
}

TEST_F (UpdaterRunnerTest, ALoopbackOnAnotherInputDoesNotPassTheHandshake)
{
    // The sync command's first note (note 1, velocity 2, channel 11) echoed
    // back reads as the boot loader's answer 2.
    const auto loopbackInput = ports.addInput ("Loopback");
    // Everything sent to the boot loader echoes back on another input.
    ports.connectLoopback (bootLoader.getEditorOutput(), loopbackInput);
    SimulatedBootLoader::Behaviour silent;
    silent.silentToSync = true;
    bootLoader.setBehaviour (silent);
    connectKeyboard();
    dialogs.cancelProgressWhen ([this] { return bootLoader.getNumSyncCommands() >= 3; });

    EXPECT_EQ (update (writeFirmware (600)), Outcome::canceled);

    // Nothing but the sync command went out: no count, no data.
    for (const auto& m : bootLoader.getReceivedMessages())
        ASSERT_TRUE (m.getChannel() == 11 && (m.getNoteNumber() == 1 || m.getNoteNumber() == 126));
}

TEST_F (UpdaterRunnerTest, ASearchUnderWayIsStoppedBeforeTheTransferAndStartedAgainAfter)
{
    // A keyboard stuck in boot-loader mode is never detected, so its
    // recovery update starts while the search goes on.
    keyboard.unplug();
    manager = std::make_unique<OrvaneManager49> (ports, clock);
    manager->startDetection();
    ASSERT_TRUE (manager->isProbing());

    std::atomic<bool> probedDuringTransfer { false };
    // The predicate never cancels. It is polled while the progress dialog is up, which lets it
    // sample isProbing during the transfer.
    dialogs.cancelProgressWhen (
        [&]
        {
            // Sticky: one probe seen at any poll keeps the flag set.
            probedDuringTransfer = probedDuringTransfer || manager->isProbing();
            return false;
        });

    EXPECT_EQ (update (writeFirmware (1000)), Outcome::succeeded);
    EXPECT_FALSE (probedDuringTransfer);

    // No identity request reached the boot loader in the middle of the transfer.
    const auto received = bootLoader.getReceivedMessages();
    const auto isNote = [] (const juce::MidiMessage& m) { return m.isNoteOn (true); };
    const auto firstNote = std::find_if (received.begin(), received.end(), isNote);
    // base() of the reverse iterator points one past the last note-on, so the range runs from the
    // first note through the last.
    const auto lastNote = std::find_if (received.rbegin(), received.rend(), isNote).base();
    EXPECT_TRUE (std::none_of (firstNote, lastNote, isIdentityRequest));
    EXPECT_TRUE (manager->isProbing());
}

TEST_F (UpdaterRunnerTest, EveryFailureOfTheTransferEndsInTheRunnersMatchingText)
{
    connectKeyboard();
    const auto incomplete = juce::String ("\n\n") + UpdaterRunner::incompleteText;

    const struct
    {
        const char* name;
        std::function<void (SimulatedBootLoader::Behaviour&)> fault;
        int imageSize;
        Outcome outcome;
        juce::String text;
    } cases[] = {
        { "wrong count echo", [] (auto& b) { b.countEchoOffset = 16; }, 1000, Outcome::failed, UpdaterRunner::failedText },
        { "silence after a 16-block count", [] (auto& b) { b.silentToCount = true; }, 16 * 512, Outcome::failed,
          UpdaterRunner::failedText },
        { "no answer to the second block", [] (auto& b) { b.silentAfterBlock = 1; }, 3 * 512, Outcome::failed,
          UpdaterRunner::failedText + incomplete },
        { "4 where 5 is due", [] (auto& b) { b.neverComplete = true; }, 2 * 512, Outcome::failed, UpdaterRunner::failedText + incomplete },
        { "answers on the wrong channel, until Cancel", [] (auto& b) { b.channel = 1; }, 1000, Outcome::canceled,
          UpdaterRunner::canceledText },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        SimulatedBootLoader::Behaviour behaviour;
        c.fault (behaviour);
        bootLoader.setBehaviour (behaviour);
        // The sync count accumulates across cases, so Cancel waits for three more syncs than this
        // case started with. Only the wrong-channel case gets that far, since the others fail
        // sooner.
        const int syncsBefore = bootLoader.getNumSyncCommands();
        dialogs.cancelProgressWhen ([&] { return bootLoader.getNumSyncCommands() >= syncsBefore + 3; });

        EXPECT_EQ (update (writeFirmware (c.imageSize)), c.outcome);
        EXPECT_EQ (lastShown().title, UpdaterRunner::errorTitle);
        EXPECT_EQ (lastShown().text, c.text);
    }
}
