/*
 * Runs the settings panel against a simulated keyboard that can be unplugged and plugged back,
 * with scripted dialogs recording each alert and taking each answer. Tests move forward by calling
 * poll(), which polls the connection's ports and flushes the message loop, and tick(), which moves
 * the detection on. They then check the connection state, the manager's cache and the dialogs
 * shown. The base fixture uses the rig's clock. One subclass builds the panel on a settling clock
 * so a send can be cut off after a set number of messages, and another runs on the system clock
 * for real pacing.
 */
#include "firmware/UpdaterRunner.h"
#include "protocol/OrvaneMidiMessage49.h"
#include "support/Midi.h"
#include "support/PanelRig.h"
#include "support/ScriptedDevice.h"
#include "support/SettlingClock.h"

#include <gmock/gmock.h>

#include <thread>

namespace
{
const juce::String keyboardProblem = "Keyboard Problem";
const juce::String keyboardConnected = "Keyboard Connected";
const juce::String disconnectedText =
    "The keyboard has been disconnected, so it can't be set. Plug it back in: the editor finds it again by itself.";
// The choice indices the scripted dialog gives for the Keyboard Connected question, which is asked
// on replug when unsent edits exist.
constexpr int keepTheEditorsValues = 0, readTheKeyboard = 1;

// Counts the copies of the controller-number request for control 0 among the messages. Each
// read-back sends it once, and each resend adds one more, so the count shows how many read-backs
// have started.
int controllerNumberRequests (const std::vector<juce::MidiMessage>& received)
{
    const auto request = OrvaneMidiMessage49::createControllerNumberRequest (0);
    return (int) std::count_if (received.begin(), received.end(), [&] (const auto& m) { return sameBytes (m, request); });
}
} // namespace

// The editor against the simulated keyboard while it is plugged in, pulled
// out and plugged back; the port poll is driven by poll().
class PanelFollowsTheKeyboard : public PanelRig
{
protected:
    void poll()
    {
        panel->getConnection().poll();
        // Flushing delivers whatever the poll posted to the message loop, so the state can be
        // checked right after.
        flushMessageLoop();
    }

    // In GoogleTest, a fatal failure inside this helper returns only from the helper. The calling
    // test keeps running.
    void readKeyboard()
    {
        createPanel();
        ASSERT_TRUE (runMessageLoopUntil ([this] { return readBackFinished (keyboard); }));
        // The read-back can finish before detection does, and this tick ends the detection so the
        // connection can reach connected.
        tick(); // the search is over
        poll();
        ASSERT_EQ (panel->getConnection().getState(), KeyboardConnection::State::connected);
    }

    // Plugs the keyboard back in and lets the poll find it. Without another
    // device it is the only output, so the first probe reaches it.
    void plugBackIn()
    {
        // A failed send is seen at one poll and the keyboard's ports at the
        // next, or once the detection that found it first has ended.
        keyboard.plugIn();
        // Waits up to 4000 ms for the poll to see the ports and start a search, and then waits for
        // the manager to detect the keyboard.
        ASSERT_TRUE (runMessageLoopUntil (
            [this]
            {
                auto& follower = panel->getConnection();
                follower.poll();
                return (follower.getState() == KeyboardConnection::State::searching);
            },
            4000));
        ASSERT_TRUE (runMessageLoopUntil ([this] { return manager().isKeyboardDetected(); }));
    }

    // The read-back after the second detection is over.
    bool secondReadBackFinished() const
    {
        // Two requests mean the read-back started after the replug. The test then waits for it to
        // finish as well.
        return controllerNumberRequests (keyboard.getReceivedMessages()) == 2 && readBackFinished (keyboard);
    }

    void editKnob1Number (int number)
    {
        pick ("0x30");
        choose (*widgets().ccNumberCombo, number);
        // Unsaved changes in the baselines are what make a replug ask the Keyboard Connected
        // question, which the tests below expect.
        ASSERT_TRUE (manager().getBaselines().hasUnsavedChanges());
    }

    bool storedInMemory (int memory) const
    {
        // A memory slot counts as stored only when the keyboard model holds a value in it.
        return keyboard.inspect ([=] (const KeyboardModel& k) { return k.memories[(size_t) memory].has_value(); });
    }

    SimulatedKeyboard keyboard { ports };
};

TEST_F (PanelFollowsTheKeyboard, StartedWithoutTheKeyboardItFindsItWhenPluggedInAndReadsItBack)
{
    keyboard.unplug();
    ports.addOutput ("Synth");
    createPanel();
    // With no keyboard, two ticks end the first search, which produces a single Keyboard Problem
    // alert.
    tick();
    tick();
    flushMessageLoop();
    ASSERT_EQ (dialogs.countTitled (keyboardProblem), 1);

    keyboard.plugIn();
    poll();
    ASSERT_TRUE (ports.waitUntilIdle());
    tick(); // the keyboard is probed after the synth
    ASSERT_TRUE (runMessageLoopUntil ([this] { return readBackFinished (keyboard); }));
    tick();
    poll();

    EXPECT_EQ (panel->getConnection().getState(), KeyboardConnection::State::connected);
    // The editor's own default number for 0x30 is 7, so seeing 10 proves the value was read from
    // the keyboard.
    EXPECT_EQ (manager().getNumber (0x30), 10) << "the keyboard's own number, read back";
    EXPECT_EQ (widgets().firmwareRevisionBox->getText(), "1.0.3.0");
    EXPECT_EQ (dialogs.getShown().size(), 1u) << "no second alert";
}

TEST_F (PanelFollowsTheKeyboard, UnpluggedItShowsDisconnectedAndSendAndPadsSaySo)
{
    readKeyboard();
    keyboard.unplug();
    // Several polls give the connection time to notice the missing ports. The revision box should
    // say Disconnected with no alert.
    for (int i = 0; i < 3; ++i)
        poll();

    EXPECT_EQ (widgets().firmwareRevisionBox->getText(), "Disconnected");
    EXPECT_TRUE (dialogs.getShown().empty()) << "the box says it; no alert";

    widgets().sendButton->triggerClick();
    flushMessageLoop();
    widgets().padsButton->triggerClick();
    flushMessageLoop();

    ASSERT_EQ (dialogs.getShown().size(), 2u);
    for (const auto& shown : dialogs.getShown())
    {
        EXPECT_EQ (shown.title, keyboardProblem);
        EXPECT_EQ (shown.text, disconnectedText);
    }
    EXPECT_EQ (juce::Component::getCurrentlyModalComponent(), nullptr);
}

TEST_F (PanelFollowsTheKeyboard, PluggedBackWithoutEditsItReadsBackSilently)
{
    readKeyboard();
    keyboard.unplug();
    poll();
    // The keyboard's value changes while it is unplugged. Reading 21 after the replug proves that
    // a new read-back took place.
    keyboard.change ([] (KeyboardModel& k) { k.working.controls[0x30][3] = 21; });

    plugBackIn();
    ASSERT_TRUE (runMessageLoopUntil ([this] { return secondReadBackFinished(); }));
    flushMessageLoop();

    EXPECT_EQ (manager().getNumber (0x30), 21);
    EXPECT_EQ (widgets().firmwareRevisionBox->getText(), "1.0.3.0");
    EXPECT_TRUE (dialogs.getShown().empty());
}

TEST_F (PanelFollowsTheKeyboard, PluggedBackWithUnsentEditsItAsksAndKeepingLeavesTheEditsToSend)
{
    readKeyboard();
    editKnob1Number (11);
    keyboard.unplug();
    poll();

    // The answer is scripted before the question appears. The dialogs return it when the question
    // is shown.
    dialogs.answerChoice (keepTheEditorsValues);
    plugBackIn();
    ASSERT_TRUE (runMessageLoopUntil ([this] { return dialogs.countTitled (keyboardConnected) == 1; }));
    ASSERT_TRUE (ports.waitUntilIdle());
    flushMessageLoop();

    // Keeping the edits means no second read-back: the request was sent only once, and the edited
    // 11 is still there, unsent.
    EXPECT_EQ (controllerNumberRequests (keyboard.getReceivedMessages()), 1) << "only the first read-back";
    EXPECT_EQ (manager().getNumber (0x30), 11);
    EXPECT_TRUE (manager().getBaselines().hasUnsavedChanges());
    EXPECT_EQ (widgets().firmwareRevisionBox->getText(), "1.0.3.0");

    tick();
    widgets().sendButton->triggerClick();
    flushMessageLoop();
    ASSERT_TRUE (ports.waitUntilIdle());
    // The send goes to memory 1, and the keyboard now holds the kept 11 there. The only dialog
    // shown was the question.
    EXPECT_EQ (keyboard.inspect ([] (const KeyboardModel& k) { return k.memories[1]->controls.at (0x30)[3]; }), 11);
    EXPECT_EQ (dialogs.getShown().size(), 1u);
}

TEST_F (PanelFollowsTheKeyboard, PluggedBackWithUnsentEditsItAsksAndReadingDropsTheEdits)
{
    readKeyboard();
    editKnob1Number (11);
    keyboard.unplug();
    poll();

    dialogs.answerChoice (readTheKeyboard);
    plugBackIn();
    ASSERT_TRUE (runMessageLoopUntil ([this] { return dialogs.countTitled (keyboardConnected) == 1; }));
    ASSERT_TRUE (runMessageLoopUntil (
        [this] { return controllerNumberRequests (keyboard.getReceivedMessages()) == 2 && readBackFinished (keyboard); }));
    flushMessageLoop();

    // Reading the keyboard replaces the edit with its own 10. The baseline is clean and the box is
    // relabelled to match.
    EXPECT_EQ (manager().getNumber (0x30), 10);
    EXPECT_FALSE (manager().getBaselines().hasUnsavedChanges());
    EXPECT_EQ (widgets().ccNumberCombo->getText(), "10 - Pan");
}

TEST_F (PanelFollowsTheKeyboard, EachReplugWithUnsentEditsAsksOnceAndReadingLeavesNothingToAskAbout)
{
    readKeyboard();
    editKnob1Number (11);

    // First the edits are kept, then the keyboard is read over them.
    for (const int answer : { keepTheEditorsValues, readTheKeyboard })
    {
        SCOPED_TRACE (answer);
        keyboard.unplug();
        poll();
        // Clearing the shown dialogs lets each pass count only its own question.
        dialogs.forgetShown();
        dialogs.answerChoice (answer);
        plugBackIn();
        ASSERT_TRUE (runMessageLoopUntil ([this] { return dialogs.countTitled (keyboardConnected) == 1; }));
        ASSERT_TRUE (ports.waitUntilIdle());
        flushMessageLoop();
        // Further ticks and polls must not bring up a second question or any other alert.
        for (int i = 0; i < 3; ++i)
        {
            tick();
            poll();
        }
        EXPECT_EQ (dialogs.getShown().size(), 1u) << "one question, and nothing after it";
    }

    ASSERT_TRUE (runMessageLoopUntil ([this] { return readBackFinished (keyboard); }));
    // After the second answer the keyboard is read, so nothing unsent is left to ask about on a
    // later replug.
    EXPECT_EQ (manager().getNumber (0x30), 10);
    EXPECT_FALSE (manager().getBaselines().hasUnsavedChanges());
}

TEST_F (PanelFollowsTheKeyboard, DetectionsBeforeTheQuestionComesUpShareOneQuestion)
{
    readKeyboard();
    editKnob1Number (11);

    // Two detections land before the message loop shows the question.
    panel->keyboardEvent (eventDetected, 0, 0, 0);
    panel->keyboardEvent (eventDetected, 0, 0, 0);
    dialogs.answerChoice (keepTheEditorsValues);
    flushMessageLoop();

    EXPECT_EQ (dialogs.countTitled (keyboardConnected), 1);
    EXPECT_TRUE (manager().getBaselines().hasUnsavedChanges());
}

// The first search ending without a keyboard is told, but never over
// another of the editor's dialogs, where a click meant for that one would
// hit the alert: it waits until they are closed.
TEST_F (PanelFollowsTheKeyboard, TheNotFoundAlertNeverComesUpOverAnotherDialog)
{
    keyboard.unplug();
    ports.addOutput ("Synth");
    createPanel();

    // The search ends while the user is choosing a firmware file.
    dialogs.whileOpen (
        [this] (const ScriptedDialogs::Shown& shown)
        {
            if (shown.title == UpdaterRunner::fileChooserTitle)
            {
                // The ticks end the search while the chooser is still open. The alert has to wait
                // until the chooser is closed.
                tick();
                tick();
                flushMessageLoop();
            }
        });
    // With no file answered, the chooser is cancelled, so the firmware flow stops and the deferred
    // alert can appear.
    dialogs.answerFile (std::nullopt);
    widgets().firmwareButton->triggerClick();
    flushMessageLoop();

    ASSERT_EQ (dialogs.countTitled (keyboardProblem), 1);
    EXPECT_EQ (dialogs.getShown().back().title, keyboardProblem) << "after the chooser closed";
    for (const auto& shown : dialogs.getShown())
        EXPECT_TRUE (shown.over.isEmpty()) << shown.title << " came up over " << shown.over;
}

TEST_F (PanelFollowsTheKeyboard, AKeyboardThatFallsSilentDuringTheReadBackIsReportedOnceAndNoLongerListenedTo)
{
    keyboard.unplug();
    // The scripted device replies only with the given identity message, so detection succeeds and
    // the read-back that follows gets no answers.
    ScriptedDevice identityOnly (ports, "Velmora Vorlo",
                                 midiBytes ({ 0xF0, 0x7E, 0x00, 0x06, 0x02, 0x00, 0x2F, 0x19, 0x02, 0x00, 0x04, 0x00, 1, 0, 3, 0, 0xF7 }));
    createPanel();
    ASSERT_TRUE (runMessageLoopUntil ([this] { return manager().isKeyboardDetected(); }));
    ASSERT_TRUE (ports.waitUntilIdle());

    tick(); // the end of detection leaves the inputs to the read-back
    // The inputs stay open for the read-back after detection has ended.
    EXPECT_GT (ports.getNumOpenInputs(), 0);
    // The unanswered request goes twice more, a step time apart, before the
    // keyboard is given up on.
    poll();
    // Each pass waits one step timeout. No alert may appear until every resend has gone
    // unanswered.
    for (int resend = 0; resend < ReadBackChain::maxResends; ++resend)
    {
        EXPECT_EQ (dialogs.countTitled (keyboardProblem), 0);
        clock.advance (ReadBackChain::stepTimeoutMs);
        poll();
    }
    std::vector<juce::MidiMessage> sent;
    for (const auto& s : ports.getSentMessages (identityOnly.output))
        sent.push_back (s.message);
    // One request was sent, then it was resent maxResends times, and that is all.
    EXPECT_EQ (controllerNumberRequests (sent), 1 + ReadBackChain::maxResends);
    poll();

    // Only the poll after the last timeout gives up. There is one alert, reading-back stops, and
    // every input is closed.
    ASSERT_EQ (dialogs.countTitled (keyboardProblem), 1);
    EXPECT_TRUE (dialogs.getShown().front().text.startsWith ("Reading the keyboard's settings did not finish"));
    EXPECT_FALSE (panel->isReadingBack());
    EXPECT_EQ (ports.getNumOpenInputs(), 0);
    // Parameter 3 of 0x30 was never read, so it stays marked as assumed.
    EXPECT_TRUE (manager().getCache().isAssumed (3, 0x30)) << "what was not read shows as not read";
}

//==============================================================================
// Pacing on a clock that lets every message arrive before the next leaves:
// the cable comes out right after the message a test names.
class PanelFollowsTheKeyboardMessageByMessage : public PanelFollowsTheKeyboard
{
protected:
    void readKeyboard()
    {
        // Settling is turned off while the read-back runs and turned back on for the sends, so
        // only the sends are paced.
        settlingClock.setSettling (false);
        panel = std::make_unique<KbdSettingComponentVorlo> (KbdSettingComponentVorlo::Services { ports, dialogs, settlingClock });
        ASSERT_TRUE (runMessageLoopUntil ([this] { return readBackFinished (keyboard); }));
        flushMessageLoop();
        settlingClock.setSettling (true);
    }

    SettlingClock settlingClock { ports };
};

TEST_F (PanelFollowsTheKeyboardMessageByMessage, ASendCutShortSaysHowMuchOfTheSetReachedTheKeyboardAndThatNothingWasStored)
{
    readKeyboard();
    // A whole send first, to count the set: every value, then the store.
    const auto before = keyboard.getReceivedMessages().size();
    sendToMemory (2);
    ASSERT_EQ (widgets().notice->getText(), "Stored in memory 2");
    // The whole set is counted as the messages a full send added, less one for the store message.
    const auto wholeSet = keyboard.getReceivedMessages().size() - before - 1;

    // The cable is pulled after 40 messages of the second send. The alert has to report 40 of the
    // full count and say that memory 1 was not stored.
    keyboard.unplugAfterReceiving (40);
    sendToMemory (1);

    ASSERT_EQ (dialogs.countTitled (keyboardProblem), 1);
    EXPECT_EQ (dialogs.getShown().back().text,
               "Sending to the keyboard failed: only 40 of " + juce::String (wholeSet)
                   + " settings reached it, and nothing was stored into memory 1. Check that the "
                     "keyboard is connected, then send again.");
    EXPECT_FALSE (storedInMemory (1));
}

//==============================================================================
// With the system's clock: real pacing, a real detection tick.
class PanelFollowsTheKeyboardInRealTime : public PanelFollowsTheKeyboard
{
protected:
    KbdSettingComponentVorlo& createPanelOnTheSystemClock()
    {
        // This panel uses the system clock, so pacing and detection ticks run in real time.
        panel = std::make_unique<KbdSettingComponentVorlo> (KbdSettingComponentVorlo::Services { ports, dialogs, Clock::system() });
        return *panel;
    }
};

TEST_F (PanelFollowsTheKeyboardInRealTime, AReadBackSlowerThanTheDetectionTickStillCompletes)
{
    // Each reply is delayed by 300 ms. The read-back is given up to 8000 ms and must still finish,
    // with every input closed afterwards.
    keyboard.setReplyLatencyMs (300.0);
    createPanelOnTheSystemClock();
    ASSERT_TRUE (runMessageLoopUntil ([this] { return readBackFinished (keyboard); }, 8000));
    ASSERT_TRUE (runMessageLoopUntil ([this] { return ports.getNumOpenInputs() == 0; }));

    EXPECT_FALSE (manager().isProbing());
    EXPECT_TRUE (dialogs.getShown().empty());
    EXPECT_EQ (manager().getNumber (0x30), 10);
    // Parameter 6 of 0x50 was read, which shows the slow read-back was not cut short before its
    // end.
    EXPECT_FALSE (manager().getCache().isAssumed (6, 0x50)) << "the last of the controls' values was read";
    EXPECT_EQ (widgets().padCurveCombo->getText(), "Logarithmic");
}

TEST_F (PanelFollowsTheKeyboardInRealTime, UnpluggingDuringSendTellsTheUserNothingWasStoredAndAfterReplugSendWorks)
{
    createPanelOnTheSystemClock();
    ASSERT_TRUE (runMessageLoopUntil ([this] { return readBackFinished (keyboard); }));
    const auto receivedBefore = keyboard.getReceivedMessages().size();

    std::thread cablePuller (
        [&]
        {
            const auto deadline = juce::Time::getMillisecondCounter() + 5000;
            // The thread waits until 74 more messages have arrived, or 5 s have passed, and then
            // unplugs. The send meanwhile runs on the test's own thread.
            while (keyboard.getReceivedMessages().size() < receivedBefore + 74 && juce::Time::getMillisecondCounter() < deadline)
                std::this_thread::sleep_for (std::chrono::microseconds (200));
            keyboard.unplug();
        });
    widgets().sendButton->triggerClick();
    flushMessageLoop();
    cablePuller.join();

    ASSERT_EQ (dialogs.countTitled (keyboardProblem), 1);
    EXPECT_TRUE (dialogs.getShown().back().text.contains ("nothing was stored into memory 1")) << dialogs.getShown().back().text;
    EXPECT_FALSE (storedInMemory (1));

    // After the replug and a second read-back, a new send has to store memory 1 without any
    // dialog.
    dialogs.forgetShown();
    plugBackIn();
    ASSERT_TRUE (runMessageLoopUntil ([this] { return secondReadBackFinished(); }));
    widgets().sendButton->triggerClick();
    flushMessageLoop();
    ASSERT_TRUE (ports.waitUntilIdle());

    EXPECT_TRUE (storedInMemory (1));
    EXPECT_TRUE (dialogs.getShown().empty());
}
