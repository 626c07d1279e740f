#include "firmware/UpdaterRunner.h"
#include "panel/ControlTable.h"
#include "sim/SimulatedBootLoader.h"
#include "support/IdleSkippingClock.h"
#include "support/Midi.h"
#include "support/PanelRig.h"

#include <gmock/gmock.h>

// Where the features of the keyboard session meet: a read-back with a choice
// made during it, a question with a detection during it, an alert with a
// message box open, a transfer during the first search, replies stray, late
// or repeated. The moments are chosen by hand: the clock moves only when
// told, and the keyboard's replies reach the editor only when released.
namespace
{
const juce::String keyboardProblem = "Keyboard Problem";
const juce::String keyboardConnected = "Keyboard Connected";
using State = KeyboardConnection::State;

// The Vorlo's identity reply, revision 1.0.3.0.
const juce::MidiMessage vorloIdentity =
    midiBytes ({ 0xF0, 0x7E, 0x00, 0x06, 0x02, 0x00, 0x2F, 0x19, 0x02, 0x00, 0x04, 0x00, 1, 0, 3, 0, 0xF7 });

int countOf (const std::vector<juce::MidiMessage>& received, const juce::MidiMessage& message)
{
    return (int) std::count_if (received.begin(), received.end(), [&] (const auto& m) { return sameBytes (m, message); });
}
} // namespace

class PanelSessionFaults : public PanelRig
{
protected:
    // Lets the next count replies reach the editor, and the message thread
    // take what they set off.
    void release (int count)
    {
        ports.releaseInputDelivery (count);
        ASSERT_TRUE (ports.waitUntilIdle());
        flushMessageLoop();
    }

    void releaseAll()
    {
        ports.releaseInputDelivery();
        ASSERT_TRUE (ports.waitUntilIdle());
        flushMessageLoop();
    }

    int numberRequests() const { return countOf (keyboard.getReceivedMessages(), OrvaneMidiMessage49::createControllerNumberRequest (0)); }

    // Every value the read-back reads equals the keyboard's, and was read.
    void expectTheKeyboardsOwnEverywhere()
    {
        const auto working = keyboard.inspect ([] (const KeyboardModel& k) { return k.working; });
        const auto& cache = manager().getCache();
        for (const auto& [id, entry] : buildControlTable())
            for (int parameter = 1; parameter <= 6; ++parameter)
            {
                // The octave buttons, which the keyboard does not report, and
                // the pitch strip, which the editor keeps only as it assumed.
                if (id == 0x20 || id == 0x21 || ! manager().isKnownItem (id))
                    continue;
                EXPECT_FALSE (cache.isAssumed (parameter, id)) << "control " << id << " parameter " << parameter;
                EXPECT_EQ (cache.getItemParam (parameter, id), working.controls.at (id)[(size_t) parameter])
                    << "control " << id << " parameter " << parameter;
            }
        EXPECT_EQ (cache.getGlobal (OrvaneMidiMessage49::globalMidiChannel), working.globals[OrvaneMidiMessage49::globalMidiChannel]);
        for (const int curve : { 1, 3, 4 })
            EXPECT_EQ (cache.getCurve (curve), working.curves[(size_t) curve]) << "curve " << curve;
        EXPECT_FALSE (manager().getBaselines().hasUnsavedChanges());
        EXPECT_EQ (manager().getBaselines().countChanges(), 0);
    }

    SimulatedKeyboard keyboard { ports };
};

//==============================================================================
// A choice made while the read-back fills the copy would be half overwritten
// by the replies still to come, and its undo would put back a copy taken
// half-way. The boxes take no choice until the read is over.
TEST_F (PanelSessionFaults, AChoiceDuringTheReadBackWaitsAndUndoAfterItBringsBackNothingOlder)
{
    ports.holdInputDelivery();
    createPanel();
    release (1); // the identity reply
    release (2); // the numbers and the modes
    ASSERT_EQ (panel->getConnection().getState(), State::readingBack);

    pick ("0x30");
    EXPECT_FALSE (widgets().channelCombo->isEnabled()) << "the boxes say that they wait";
    EXPECT_FALSE (widgets().defaultValuesButton->isEnabled());
    choose (*widgets().channelCombo, 5);

    releaseAll();
    ASSERT_TRUE (runMessageLoopUntil ([this] { return readBackFinished (keyboard); }));
    EXPECT_TRUE (widgets().ccNumberCombo->isEnabled());
    pick ("0x41");
    EXPECT_FALSE (widgets().ccNumberCombo->isEnabled()) << "the pitch strip's boxes stay shown only";

    EXPECT_FALSE (panel->undo()) << "nothing before the read-back can be undone";
    expectTheKeyboardsOwnEverywhere();
    EXPECT_TRUE (widgets().changesLabel->getText().isEmpty());
}

// One question per connection: a detection while it is up joins it, and the
// answer reads the keyboard once.
TEST_F (PanelSessionFaults, ADetectionWhileTheQuestionIsUpJoinsItAndTheAnswerReadsOnce)
{
    readKeyboard (keyboard);
    pick ("0x30");
    choose (*widgets().ccNumberCombo, 11);
    ASSERT_TRUE (manager().getBaselines().hasUnsavedChanges());

    dialogs.whileOpen (
        [this] (const ScriptedDialogs::Shown& shown)
        {
            if (shown.title != keyboardConnected)
                return;
            // The keyboard answers another probe while the user reads.
            keyboard.sendRaw (vorloIdentity);
            ASSERT_TRUE (ports.waitUntilIdle());
            flushMessageLoop();
        });
    dialogs.answerChoice (KeyboardConnection::readTheKeyboard);
    manager().restartDetection();
    ASSERT_TRUE (runMessageLoopUntil ([this] { return dialogs.countTitled (keyboardConnected) > 0; }));
    ASSERT_TRUE (runMessageLoopUntil ([this] { return numberRequests() == 2 && readBackFinished (keyboard); }));
    runMessageLoopFor (50);

    EXPECT_EQ (dialogs.countTitled (keyboardConnected), 1);
    EXPECT_EQ (numberRequests(), 2) << "the first read, and one more";
    EXPECT_EQ (manager().getNumber (0x30), 10) << "the keyboard's own number, read over the edit";
}

// The update is refused only for another model connected now: a Vorlo stuck
// in its boot loader after an OV49 left is what it rescues.
TEST_F (PanelSessionFaults, TheFirmwareUpdateIsNotRefusedInTheNameOfAnotherModelThatLeft)
{
    keyboard.setModelNumber (3); // an OV49
    createPanel();
    ASSERT_TRUE (runMessageLoopUntil ([this] { return manager().isKeyboardDetected(); }));
    tick();
    keyboard.unplug();
    panel->getConnection().poll();
    ASSERT_EQ (panel->getConnection().getState(), State::unplugged);

    dialogs.answerFile (std::nullopt);
    widgets().firmwareButton->triggerClick();
    flushMessageLoop();

    ASSERT_FALSE (dialogs.getShown().empty());
    EXPECT_EQ (dialogs.getShown().front().title, UpdaterRunner::fileChooserTitle) << dialogs.getShown().front().text;
    EXPECT_EQ (dialogs.countTitled (UpdaterRunner::errorTitle), 0);
}

// Every dialog counts as open until it is closed, message boxes too: the
// alert that no keyboard was found waits for them.
TEST_F (PanelSessionFaults, TheNotFoundAlertWaitsUntilAMessageBoxLeftOpenIsClosed)
{
    keyboard.unplug();
    ports.addOutput ("Synth");
    dialogs.holdMessagesOpen (true);
    createPanel();

    widgets().sendButton->triggerClick(); // "not detected yet, so it can't be set"
    flushMessageLoop();
    ASSERT_EQ (dialogs.countHeldOpen(), 1);
    tick();
    tick(); // the first search ends
    flushMessageLoop();
    EXPECT_EQ (dialogs.countTitled (keyboardProblem), 1) << "only the send's message so far";

    dialogs.closeMessages();
    flushMessageLoop();
    ASSERT_EQ (dialogs.countTitled (keyboardProblem), 2);
    EXPECT_TRUE (dialogs.getShown().back().text.startsWith ("The keyboard has not been detected"));
    EXPECT_TRUE (dialogs.getShown().back().over.isEmpty()) << "over " << dialogs.getShown().back().over;
}

// Only the first search tells that no keyboard was found: a search after a
// firmware transfer started during the first one ends quietly.
TEST_F (PanelSessionFaults, ASearchAfterATransferStartedDuringTheFirstSearchEndsQuietly)
{
    const juce::TemporaryFile firmware ("VORLO_1.0.4.bin");
    std::vector<juce::uint8> bytes (2 * SimulatedBootLoader::blockSize, 0x5A);
    ASSERT_TRUE (firmware.getFile().replaceWithData (bytes.data(), bytes.size()));
    IdleSkippingClock idleSkipping { ports };
    keyboard.unplug();
    ports.addOutput ("Synth");
    SimulatedBootLoader bootLoader (ports, false);
    panel = std::make_unique<KbdSettingComponentVorlo> (KbdSettingComponentVorlo::Services { ports, dialogs, idleSkipping });
    ASSERT_EQ (panel->getConnection().getState(), State::firstSearch);

    // A Vorlo stuck in its boot loader is what the user upgrades.
    dialogs.whileOpen (
        [&] (const ScriptedDialogs::Shown& shown)
        {
            if (shown.title == UpdaterRunner::upgradeModeTitle)
                bootLoader.plugIn();
        });
    dialogs.answerFile (firmware.getFile());
    dialogs.answerOk (true);
    widgets().firmwareButton->triggerClick();
    flushMessageLoop();
    ASSERT_TRUE (bootLoader.isImageComplete());
    bootLoader.unplug();

    for (int i = 0; i < 6; ++i)
    {
        idleSkipping.sleep (OrvaneManager49::probeIntervalMs);
        manager().timerCallback();
        panel->getConnection().poll();
        flushMessageLoop();
    }
    EXPECT_FALSE (manager().isProbing());
    EXPECT_EQ (dialogs.countTitled (keyboardProblem), 0);
}

// The identity reply and the detection tick as close as they come: the tick
// takes the reply that arrived before it, and the inputs the read-back needs
// stay open.
TEST_F (PanelSessionFaults, ATickRightAfterTheIdentityReplyLeavesTheReadBackItsInput)
{
    ports.holdInputDelivery();
    createPanel();
    tick(); // the second pass probes the keyboard again: two replies wait
    ASSERT_TRUE (ports.waitUntilIdle());
    ASSERT_EQ (ports.getNumHeldForInputs(), 2);

    // The reply has reached the manager; the message loop has not run since.
    ports.releaseInputDelivery (1);
    ASSERT_TRUE (ports.waitUntilIdle());
    tick();
    EXPECT_FALSE (manager().isProbing());
    EXPECT_EQ (ports.getNumOpenInputs(), 1) << "the keyboard's input, held for the read-back";

    releaseAll();
    ASSERT_TRUE (runMessageLoopUntil ([this] { return readBackFinished (keyboard); }));
    flushMessageLoop();
    EXPECT_TRUE (dialogs.getShown().empty());
    EXPECT_EQ (numberRequests(), 1) << "the keyboard answering the second probe is not read twice";
    expectTheKeyboardsOwnEverywhere();
    EXPECT_EQ (ports.getNumOpenInputs(), 0);
}

// A reply never asked for, or not the one awaited, moves nothing: the read
// goes on with the keyboard's own replies and reads everything.
TEST_F (PanelSessionFaults, AStrayReplyDuringTheReadBackNeitherDerailsItNorIsStored)
{
    using M = OrvaneMidiMessage49;
    ports.holdInputDelivery();
    createPanel();
    release (1); // the identity reply
    release (1); // the numbers: the modes are asked for

    for (const auto& stray : { M::createGlobalValue (5, 9), M::createGlobalValue (1, 9), M::createCurveValue (4, 9),
                               M::createCurveValue (0, 9), M::createValue (3, 0x30, 99, 0) })
        keyboard.sendRaw (stray);
    releaseAll();
    ASSERT_TRUE (runMessageLoopUntil ([this] { return readBackFinished (keyboard); }));
    flushMessageLoop();

    EXPECT_TRUE (dialogs.getShown().empty());
    expectTheKeyboardsOwnEverywhere();
    EXPECT_EQ (manager().getCache().getCurveSource (0), ValueSource::assumed) << "never asked for, never stored";
}

// The keyboard identifying itself again between two requests: the read goes
// on, once, and a reply of the first requests is never taken for a later one.
TEST_F (PanelSessionFaults, TheKeyboardIdentifyingItselfAgainDuringTheReadBackLeavesItWhole)
{
    ports.holdInputDelivery();
    createPanel();
    release (1);                      // the identity reply
    keyboard.sendRaw (vorloIdentity); // after the numbers, before the modes
    release (1);
    release (1);
    releaseAll();
    ASSERT_TRUE (runMessageLoopUntil ([this] { return readBackFinished (keyboard); }));
    flushMessageLoop();

    EXPECT_TRUE (dialogs.getShown().empty());
    EXPECT_EQ (numberRequests(), 1);
    expectTheKeyboardsOwnEverywhere();
}

// After a transfer the keyboard restarts, its ports maybe listed while the
// search after the transfer runs, before it answers: once it answers, it is
// found, with no other port changing.
TEST_F (PanelSessionFaults, AKeyboardStillStartingWhenTheSearchAfterATransferRanIsFoundOnceItAnswers)
{
    const juce::TemporaryFile firmware ("VORLO_1.0.4.bin");
    std::vector<juce::uint8> bytes (2 * SimulatedBootLoader::blockSize, 0x5A);
    ASSERT_TRUE (firmware.getFile().replaceWithData (bytes.data(), bytes.size()));
    IdleSkippingClock idleSkipping { ports };
    SimulatedBootLoader bootLoader (ports, false);
    panel = std::make_unique<KbdSettingComponentVorlo> (KbdSettingComponentVorlo::Services { ports, dialogs, idleSkipping });
    ASSERT_TRUE (runMessageLoopUntil ([this] { return readBackFinished (keyboard); }));
    // A tick comes once what is in flight has arrived, as it would two
    // seconds on: the tick's wait then passes at once, however slowly a busy
    // machine delivers.
    const auto tickSettling = [&]
    {
        ports.waitUntilIdle();
        idleSkipping.sleep (OrvaneManager49::probeIntervalMs);
        manager().timerCallback();
        panel->getConnection().poll();
        flushMessageLoop();
    };
    tickSettling();

    dialogs.whileOpen (
        [&] (const ScriptedDialogs::Shown& shown)
        {
            if (shown.title == UpdaterRunner::upgradeModeTitle)
            {
                keyboard.unplug();
                bootLoader.plugIn();
            }
            // The transfer is over; the keyboard restarts, not answering yet.
            if (shown.title == UpdaterRunner::resultTitle)
            {
                bootLoader.unplug();
                keyboard.setSilent (true);
                keyboard.plugIn();
                panel->getConnection().poll();
            }
        });
    dialogs.answerFile (firmware.getFile());
    dialogs.answerOk (true);
    widgets().firmwareButton->triggerClick();
    flushMessageLoop();
    ASSERT_EQ (dialogs.countTitled (UpdaterRunner::resultTitle), 1);

    // The search after the transfer ends while the keyboard is still starting.
    for (int i = 0; i < 6 && manager().isProbing(); ++i)
    {
        idleSkipping.sleep (OrvaneManager49::probeIntervalMs);
        manager().timerCallback();
        flushMessageLoop();
    }
    ASSERT_EQ (panel->getConnection().getState(), State::notFound);

    keyboard.setSilent (false);
    ASSERT_TRUE (runMessageLoopUntil (
        [&]
        {
            tickSettling();
            return readBackFinished (keyboard) && panel->getConnection().getState() == State::connected;
        },
        8000));
    EXPECT_EQ (dialogs.countTitled (keyboardProblem), 0);
}

// Nothing from the MIDI input thread calls the panel: every event of the
// manager reaches it on the message thread.
TEST_F (PanelSessionFaults, TheManagersEventsReachThePanelOnTheMessageThreadOnly)
{
    struct ThreadCheck : OrvaneManagerListener
    {
        void keyboardEvent (int, int, int, int) override
        {
            ++events;
            offThread += juce::MessageManager::existsAndIsCurrentThread() ? 0 : 1;
        }
        std::atomic<int> events { 0 }, offThread { 0 };
    } check;

    createPanel();
    manager().addListener (&check);
    ASSERT_TRUE (runMessageLoopUntil ([this] { return readBackFinished (keyboard); }));
    panel->setListeningForTouches (true);
    keyboard.moveControl (0x30, 5);
    keyboard.pressNote (36, 100);
    ASSERT_TRUE (ports.waitUntilIdle());
    flushMessageLoop();

    EXPECT_GT (check.events, 10);
    EXPECT_EQ (check.offThread, 0);
}

// Found by the session's property test: a read-back ended without a word of
// its own (here the cable pulled half-way) left the change marks as they were
// before it, counting edits the read had already dropped.
TEST_F (PanelSessionFaults, AReadBackCutShortLeavesTheMarksTrueToTheCopy)
{
    readKeyboard (keyboard);
    pick ("0x30");
    choose (*widgets().ccNumberCombo, 11);
    ASSERT_EQ (widgets().changesLabel->getText(), "1 change not sent");

    // Plugged back with the change unsent, the keyboard is read over it.
    keyboard.unplug();
    panel->getConnection().poll();
    dialogs.answerChoice (KeyboardConnection::readTheKeyboard);
    ports.holdInputDelivery();
    keyboard.plugIn();
    panel->getConnection().poll();
    release (1); // the identity reply: the question, then the read
    ASSERT_TRUE (runMessageLoopUntil ([this] { return panel->getConnection().getState() == State::readingBack; }));

    keyboard.unplug();
    panel->getConnection().poll();
    flushMessageLoop();
    ASSERT_EQ (panel->getConnection().getState(), State::unplugged);
    EXPECT_FALSE (manager().getBaselines().hasUnsavedChanges());
    EXPECT_EQ (widgets().changesLabel->getText(), "");
    EXPECT_EQ (dialogs.countTitled (keyboardProblem), 1) << "the read cut short is told";
}
