#include "link/ReadBackChain.h"
#include "protocol/OrvaneMidiMessage49.h"
#include "support/KeyboardRig.h"
#include "support/MessageLoop.h"
#include "support/Midi.h"

#include <gmock/gmock.h>

using M = OrvaneMidiMessage49;
using Requests = std::vector<std::pair<int, int>>;

namespace
{
// The keyboard's input as the manager sees a message's source.
class KeyboardInput : public MidiInputPort
{
public:
    void start() override {}
    void stop() override {}
    juce::String getName() const override { return SimulatedKeyboard::defaultPortName; }
};

// What the keyboard answers to each request of the chain, in order.
const std::vector<juce::MidiMessage> answers {
    M::createControllerNumberResponse (0x30, 10),
    M::createValue (1, 0x30, 1, 0),
    M::createValue (2, 0x30, 65, 0),
    M::createValue (4, 0x30, 0, 0),
    M::createValue (5, 0x30, 127, 0),
    M::createValue (6, 0x30, 0, 0),
    M::createMidiChannelSet (2),
    M::createRelativeModeSet (false),
    M::createCurveValue (4, 1),
    M::createCurveValue (3, 2),
    M::createCurveValue (1, 0),
    M::createOctaveShiftSet (0),
};

// The (parameter, item) of each request, as sent in order.
const Requests chainRequests { { 3, 0 },    { 1, 0 },    { 2, 0 },    { 4, 0 },    { 5, 0 },    { 6, 0 },
                               { 0x40, 6 }, { 0x40, 2 }, { 0x41, 4 }, { 0x41, 3 }, { 0x41, 1 }, { 0x40, 3 } };
const Requests ledsOff { { 0, 99 }, { 0, 100 }, { 0, 101 }, { 0, 102 }, { 0, 103 }, { 0, 104 }, { 0, 105 }, { 0, 106 } };
} // namespace

// The chain in the manager, with the keyboard silent: the test answers in
// its place, on the test's thread as if on the MIDI input thread.
class ReadBackChainRules : public KeyboardRig
{
protected:
    void SetUp() override
    {
        KeyboardRig::SetUp();
        connect();
        keyboard.setSilent (true);
    }

    void answer (const juce::MidiMessage& reply) { manager->handleIncomingMidiMessage (&input, reply); }

    // The (parameter, item) of each request sent since the last look.
    Requests sentSinceLastLook()
    {
        Requests requests;
        const auto sent = sentToKeyboard();
        for (size_t i = seen; i < sent.size(); ++i)
            requests.emplace_back (M (sent[i].message).getParameter(), M (sent[i].message).getItem());
        seen = sent.size();
        return requests;
    }

    ReadBackChain& chain() { return manager->getReadBack(); }

    KeyboardInput input;
    size_t seen = 0;
};

TEST_F (ReadBackChainRules, EachAwaitedReplyAsksForTheNextValueAndTheLastSwitchesTheLedsOff)
{
    manager->startReadBack();
    EXPECT_EQ (sentSinceLastLook(), Requests ({ chainRequests[0] }));

    for (size_t step = 0; step < answers.size(); ++step)
    {
        SCOPED_TRACE (step);
        EXPECT_TRUE (chain().isReadingBack());
        // A knob turned meanwhile is no answer.
        answer (juce::MidiMessage::controllerEvent (1, 10, 64));
        answer (answers[step]);
        const bool last = step + 1 == answers.size();
        EXPECT_EQ (sentSinceLastLook(), last ? ledsOff : Requests ({ chainRequests[step + 1] }));
    }
    EXPECT_FALSE (chain().isReadingBack());
    EXPECT_TRUE (chain().hasCompleted());
    EXPECT_EQ (chain().getRequestsSent(), ReadBackChain::numRequests);

    flushMessageLoop();
    EXPECT_EQ (listener.count (eventReadBackEnded), 1);

    // Once over, replies ask for nothing more.
    answer (answers[1]);
    EXPECT_TRUE (sentSinceLastLook().empty());
}

// A reply that is not the one awaited moves nothing and is not stored,
// whether no one asked for it or it answers something else: the chain waits
// for its own, and the keyboard is told nothing it did not ask for.
TEST_F (ReadBackChainRules, AStrayReplyNeitherMovesTheChainNorIsStored)
{
    struct Stray
    {
        const char* what;
        juce::MidiMessage reply;
    };
    const Stray strays[] = {
        { "a curve never asked for", M::createCurveValue (0, 5) },
        { "another never asked for", M::createCurveValue (2, 5) },
        { "global 5, which starts no branch", M::createGlobalValue (5, 9) },
        { "global 1", M::createGlobalValue (1, 9) },
        { "the knob acceleration before it is asked", M::createCurveValue (4, 9) },
        { "the wrong parameter, off by one", M::createValue (3, 0x30, 99, 0) },
        { "a reply cut short before its value", midiBytes ({ 0xF0, 0x00, 0x2F, 0x19, 0x7F, 0x42, 0x02, 0x00, 0x02, 0x30, 0xF7 }) },
    };

    manager->startReadBack();
    answer (answers[0]);
    answer (answers[1]); // awaiting the channels now
    sentSinceLastLook();

    for (const auto& stray : strays)
    {
        SCOPED_TRACE (stray.what);
        answer (stray.reply);
        EXPECT_TRUE (chain().isReadingBack());
        EXPECT_TRUE (sentSinceLastLook().empty());
    }
    EXPECT_EQ (manager->getNumber (0x30), 10) << "the number read, not the stray 99";
    for (const int curve : { 0, 2, 4 })
        EXPECT_TRUE (manager->getCache().getCurveSource (curve) == ValueSource::assumed) << curve;
    EXPECT_TRUE (manager->getCache().isAssumed (2, 0x30));

    // The awaited reply still moves it on.
    answer (answers[2]);
    EXPECT_EQ (sentSinceLastLook(), Requests ({ chainRequests[3] }));
    EXPECT_EQ (manager->getItemParam (2, 0x30), 65);
}

// A request's reply belongs to that request: a chain started again never
// takes the late reply of the one before, even of the same kind.
TEST_F (ReadBackChainRules, AChainStartedAgainNeverTakesTheRepliesOfTheOneBefore)
{
    manager->startReadBack();
    answer (answers[0]); // the first chain asked for the modes

    manager->startReadBack(); // asks for the numbers again
    sentSinceLastLook();

    answer (answers[1]); // the modes, for the first chain
    EXPECT_TRUE (sentSinceLastLook().empty());
    EXPECT_TRUE (chain().isReadingBack());

    answer (answers[0]); // the numbers, for this one
    EXPECT_EQ (sentSinceLastLook(), Requests ({ chainRequests[1] }));
}

TEST_F (ReadBackChainRules, KnobsTurnedWhileTheKeyboardStopsAnsweringNoLongerKeepTheReadBackWaiting)
{
    manager->startReadBack();
    answer (answers[0]);
    sentSinceLastLook();

    // The keyboard does not answer the modes; the player turns a knob now
    // and then. The request goes twice more before the chain ends.
    for (int sending = 0; sending <= ReadBackChain::maxResends; ++sending)
    {
        for (int i = 0; i < 4; ++i)
        {
            clock.advance (ReadBackChain::stepTimeoutMs / 4 + 1);
            answer (juce::MidiMessage::controllerEvent (1, 10, i));
        }
        const bool last = sending == ReadBackChain::maxResends;
        EXPECT_EQ (chain().abandonIfStalled(), last);
        EXPECT_EQ (sentSinceLastLook(), last ? Requests() : Requests ({ chainRequests[1] }));
    }
    EXPECT_FALSE (chain().isReadingBack());
    EXPECT_FALSE (chain().hasCompleted());
}

TEST_F (ReadBackChainRules, ARequestSentAgainGoesOnOnceHoweverManyOfItsRepliesCome)
{
    manager->startReadBack();
    answer (answers[0]); // asks for the modes
    clock.advance (ReadBackChain::stepTimeoutMs);
    EXPECT_FALSE (chain().abandonIfStalled()); // asks again
    sentSinceLastLook();

    // Both sendings are answered, the second late, after the next request went.
    answer (answers[1]);
    answer (answers[1]);
    answer (answers[2]);
    answer (answers[1]);
    EXPECT_EQ (sentSinceLastLook(), Requests ({ chainRequests[2], chainRequests[3] }));
    EXPECT_TRUE (chain().isReadingBack());
}

TEST_F (ReadBackChainRules, StoppedItTakesNoReplyAndSendsNothing)
{
    manager->startReadBack();
    manager->stopReadBack();
    sentSinceLastLook();

    answer (answers[0]);
    EXPECT_TRUE (sentSinceLastLook().empty());
    clock.advance (ReadBackChain::stepTimeoutMs * 3);
    EXPECT_FALSE (chain().abandonIfStalled());
    EXPECT_TRUE (sentSinceLastLook().empty());
}
