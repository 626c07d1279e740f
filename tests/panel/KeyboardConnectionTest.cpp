/*
 * Tests KeyboardConnection as it follows a simulated keyboard that is plugged, unplugged and
 * replaced on virtual MIDI ports. start creates the manager, hooks up a Forwarder that passes
 * manager events to the connection and a RecordingView that logs each new state, then asks for a
 * search. Time is driven by hand: detection ticks through runSearchToItsEnd, and port-list checks
 * through poll. Each test polls after a search so the connection acts on its result. Identity
 * requests counted on an output show how many probes really reached it.
 */
#include "panel/KeyboardConnection.h"
#include "sim/SimulatedKeyboard.h"
#include "support/DetectionRig.h"
#include "support/Midi.h"
#include "support/ScriptedDialogs.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using State = KeyboardConnection::State;

namespace
{
// The panel's part: records each state the connection enters.
class RecordingView : public KeyboardConnection::View
{
public:
    void connectionChanged() override
    {
        // A state is recorded only when it differs from the last one, so ElementsAre can check the
        // exact order of entries.
        if (connection != nullptr && (states.empty() || states.back() != connection->getState()))
            states.push_back (connection->getState());
    }
    void showEditorsCopy() override { ++copiesShown; }

    KeyboardConnection* connection = nullptr;
    std::vector<State> states;
    int copiesShown = 0;
};

// Forwards the manager's events to the connection, as the panel does.
class Forwarder : public OrvaneManagerListener
{
public:
    // Only the event code is passed on, and the other three arguments are dropped.
    void keyboardEvent (int event, int, int, int) override
    {
        if (connection != nullptr)
            connection->keyboardEvent (event);
    }
    KeyboardConnection* connection = nullptr;
};

int countIdentityRequests (const std::vector<VirtualMidiPorts::SentMessage>& sent)
{
    // This is the MIDI Universal Device Inquiry, and each match counts one probe of that port.
    const auto request = midiBytes ({ 0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7 });
    return (int) std::count_if (sent.begin(), sent.end(), [&] (const auto& s) { return sameBytes (s.message, request); });
}
} // namespace

// A manager on virtual ports with the connection polled by hand, and a
// simulated keyboard that starts unplugged after a synth.
class FollowingTheKeyboard : public DetectionRig
{
protected:
    void SetUp() override
    {
        DetectionRig::SetUp();
        // The keyboard starts unplugged, and the synth output is added after it, so the synth
        // comes first when a search probes.
        keyboard.unplug();
        synthOutput = ports.addOutput ("Synth");
    }

    void TearDown() override
    {
        // Listening stops before the connection is destroyed, so no event reaches the raw pointers
        // the Forwarder and view still hold.
        manager->stopListening();
        connection.reset();
        DetectionRig::TearDown();
    }

    void start()
    {
        createManager().addListener (&forwarder);
        connection = std::make_unique<KeyboardConnection> (*manager, history, dialogs, view);
        // The pointers are set before searchRequested so that the first state, firstSearch, is
        // recorded.
        view.connection = forwarder.connection = connection.get();
        connection->handle (KeyboardConnection::Event::searchRequested);
    }

    // Detection ticks until the search is over, each after the replies in
    // flight arrived. The keyboard comes after the synth, so it is found at
    // the second tick, and the third ends the search.
    void runSearchToItsEnd()
    {
        // The loop stops after at most 20 ticks, so a search that never ends fails the test
        // instead of hanging it.
        for (int i = 0; i < 20 && manager->isProbing(); ++i)
        {
            settle();
            tick();
        }
        settle();
    }

    void poll()
    {
        connection->poll();
        // Flushing lets asynchronous work posted during poll run before the test reads the state.
        flushMessageLoop();
    }

    State state() const { return connection->getState(); }

    SimulatedKeyboard keyboard { ports };
    VirtualMidiPorts::PortId synthOutput = -1;
    // These tests make no edits: the history only needs something to clear.
    ValueCache editedCopy;
    EditHistory history { editedCopy };
    ScriptedDialogs dialogs;
    RecordingView view;
    Forwarder forwarder;
    std::unique_ptr<KeyboardConnection> connection;
};

TEST_F (FollowingTheKeyboard, AnUnchangedPortListStartsNothingAndRaisesNothing)
{
    start();
    runSearchToItsEnd();
    poll();
    ASSERT_EQ (state(), State::notFound);
    // Clearing here counts only what happens after the first search.
    view.states.clear();
    listener.clear();
    const int probesBefore = countIdentityRequests (ports.getSentMessages (synthOutput));

    // With the same port list, ten polls must add no state, no event and no probe.
    for (int i = 0; i < 10; ++i)
        poll();

    EXPECT_TRUE (view.states.empty());
    EXPECT_TRUE (listener.getEvents().empty());
    EXPECT_FALSE (manager->isProbing());
    EXPECT_EQ (countIdentityRequests (ports.getSentMessages (synthOutput)), probesBefore);
}

TEST_F (FollowingTheKeyboard, AKeyboardPluggedInAfterTheSearchEndedIsFoundAndRead)
{
    start();
    runSearchToItsEnd();
    poll();
    EXPECT_EQ (listener.count (eventDetectionEnded), 1);
    EXPECT_EQ (dialogs.countTitled ("Keyboard Problem"), 1) << "the first search tells";

    keyboard.plugIn();
    poll();
    EXPECT_EQ (state(), State::searching);
    runSearchToItsEnd();
    ASSERT_TRUE (manager->isKeyboardDetected());
    poll();

    EXPECT_EQ (state(), State::connected);
    EXPECT_EQ (manager->getOutputPortName(), "Velmora Vorlo");
    EXPECT_TRUE (manager->getReadBack().hasCompleted());
    EXPECT_THAT (view.states, ElementsAre (State::firstSearch, State::notFound, State::searching, State::readingBack, State::connected));
    EXPECT_EQ (dialogs.getShown().size(), 1u) << "a later search ends quietly";
}

TEST_F (FollowingTheKeyboard, AKeyboardPluggedInWhileTheSearchRanPastItsPortIsSearchedForAgain)
{
    start();
    // Plugged in after the search counted its outputs, the keyboard is missed by that search. The
    // next poll sees its port, and a second search finds it.
    keyboard.plugIn(); // after the outputs to probe were counted
    poll();
    runSearchToItsEnd();
    EXPECT_FALSE (manager->isKeyboardDetected());

    poll();
    runSearchToItsEnd();
    ASSERT_TRUE (manager->isKeyboardDetected());
    poll();
    EXPECT_EQ (state(), State::connected);
}

TEST_F (FollowingTheKeyboard, UnpluggingIsOneChangeAndSendingIntoNothingFails)
{
    keyboard.plugIn();
    start();
    runSearchToItsEnd();
    poll();
    ASSERT_EQ (state(), State::connected);
    view.states.clear();

    keyboard.unplug();
    // Five polls must still give a single unplugged entry.
    for (int i = 0; i < 5; ++i)
        poll();

    EXPECT_THAT (view.states, ElementsAre (State::unplugged));
    EXPECT_TRUE (manager->isKeyboardUnplugged());
    EXPECT_TRUE (manager->isKeyboardDetected()) << "the editor still knows which keyboard it was";
    // A send with no keyboard behind the port returns false.
    EXPECT_FALSE (manager->sendLedState (99, 0));
    EXPECT_FALSE (manager->isProbing()) << "nothing new to search";
}

TEST_F (FollowingTheKeyboard, PluggedBackInTheKeyboardIsDetectedAgainOnItsNewPorts)
{
    keyboard.plugIn();
    start();
    runSearchToItsEnd();
    poll();
    keyboard.unplug();
    poll();
    listener.clear();

    keyboard.plugIn();
    poll();
    runSearchToItsEnd();
    ASSERT_TRUE (manager->isKeyboardDetected());
    poll();

    EXPECT_EQ (state(), State::connected);
    EXPECT_FALSE (manager->isKeyboardUnplugged());
    EXPECT_TRUE (manager->sendLedState (100, 0));
    settle();
    // The last received message must equal createLedStateSet(100, 0) byte for byte.
    EXPECT_TRUE (sameBytes (keyboard.getReceivedMessages().back(), OrvaneMidiMessage49::createLedStateSet (100, 0)));
}

TEST_F (FollowingTheKeyboard, AKeyboardWhoseOutputStoppedTakingMessagesIsSearchedForAgain)
{
    // Pulled and plugged back between two polls: the names are the same, but
    // the port the editor holds is dead.
    keyboard.plugIn();
    start();
    runSearchToItsEnd();
    poll();
    keyboard.unplug();
    keyboard.plugIn();
    listener.clear();

    // The failed send marks the port dead. The next poll goes to unplugged even though the names
    // never changed, and the poll after that starts a new search.
    EXPECT_FALSE (manager->sendLedState (99, 0));
    poll();
    EXPECT_EQ (state(), State::unplugged);
    poll();
    runSearchToItsEnd();
    ASSERT_TRUE (manager->isKeyboardDetected());
    poll();

    EXPECT_EQ (state(), State::connected);
    EXPECT_TRUE (manager->sendLedState (99, 0));
}

TEST_F (FollowingTheKeyboard, AnotherDeviceAppearingIsSearchedOnceAndFoundToBeNoKeyboard)
{
    start();
    runSearchToItsEnd();
    poll();

    const auto drums = ports.addOutput ("Drum Machine");
    poll();
    runSearchToItsEnd();
    for (int i = 0; i < 5; ++i)
        poll();

    EXPECT_EQ (state(), State::notFound);
    // The new output gets two identity requests, one for each pass of a single search, and no
    // detection event follows.
    EXPECT_EQ (countIdentityRequests (ports.getSentMessages (drums)), 2) << "one search, two passes";
    EXPECT_EQ (listener.count (eventDetected), 0);
}

TEST_F (FollowingTheKeyboard, DuringAFirmwareTransferTheKeyboardTurningIntoItsBootLoaderIsNotUnplugging)
{
    // An input callback that does nothing, used as the receiver attachFirmwareCallback routes the
    // new port's input to.
    struct Updater : MidiInputPortCallback
    {
        void handleIncomingMidiMessage (MidiInputPort*, const juce::MidiMessage&) override {}
    } updater;

    keyboard.plugIn();
    start();
    runSearchToItsEnd();
    poll();
    ASSERT_EQ (state(), State::connected);

    // Once transferStarted is handled, the keyboard leaving and new ports appearing must keep the
    // state at transferring, with no unplug and no search.
    connection->handle (KeyboardConnection::Event::transferStarted);
    keyboard.unplug();
    ports.addInput ("Velmora VORLO");
    const auto bootOut = ports.addOutput ("Velmora VORLO");
    ASSERT_TRUE (manager->attachFirmwareCallback (&updater, "Velmora VORLO"));
    for (int i = 0; i < 3; ++i)
        poll();

    EXPECT_EQ (state(), State::transferring);
    EXPECT_FALSE (manager->isKeyboardUnplugged());
    EXPECT_FALSE (manager->isProbing());
    manager->sendMessage (juce::MidiMessage::noteOn (11, 3, (juce::uint8) 4));
    // The note goes out on the new output as exactly one message.
    EXPECT_EQ (ports.getSentMessages (bootOut).size(), 1u) << "the transfer keeps its output";
    // A null callback and an empty name detach it before TearDown stops listening.
    manager->attachFirmwareCallback (nullptr, {});
}
