/*
 * Drives the editor's manager against a simulated keyboard over virtual MIDI ports, and checks
 * that values travel both ways. A send-all must land in one keyboard memory, and requests must
 * fill the editor's cache. Queries must wait for their own replies, send again and skip stray
 * messages. Each test calls connect first, with an optional clock, and calls settle before it
 * reads the model through keyboard.inspect or reads the events recorded by listener.
 * keyboard.change edits the simulated model, and sentToKeyboard lists what the manager put out, in
 * order.
 */
#include "protocol/OrvaneMidiMessage49.h"
#include "support/KeyboardRig.h"
#include "support/Midi.h"
#include "support/SettlingClock.h"

#include <gmock/gmock.h>

using ::testing::Contains;
using ::testing::ElementsAre;

using KeyboardRoundTrip = KeyboardRig;

TEST_F (KeyboardRoundTrip, SendAllStoresTheEditorsCacheIntoTheKeyboardsMemory)
{
    connect();
    manager->getCache().applyDefaultValues(); // every value given, so every value is sent
    manager->setNumber (0x30, 10);
    manager->setItemParam (2, 0x70, 3);
    manager->setGlobal (6, 5);
    manager->setCurve (1, 2);

    // The stored flag must hold before the memory is read, because a send that did not store
    // leaves the memory empty.
    ASSERT_TRUE (manager->sendAllToKeyboard (3).stored);
    settle();

    // inspect hands back what the lambda computes from the model, here the optional contents of
    // memory 3.
    const auto memory = keyboard.inspect ([] (const KeyboardModel& k) { return k.memories[3]; });
    ASSERT_TRUE (memory.has_value());
    for (const int id : manager->getControlsWithNumber())
    {
        if (id == 0x41) // the pitch strip is never sent
            continue;
        // Parameters 1 to 6 of each control are compared, and index 0 of a stored control is not
        // checked.
        for (int p = 1; p <= 6; ++p)
            EXPECT_EQ (memory->controls.at (id)[(size_t) p], manager->getItemParam (p, id)) << "parameter " << p << " of " << id;
    }
    EXPECT_EQ (memory->globals[6], 5);
    // Only curves 1, 3 and 4 are compared, the three that a send-all carries.
    for (int curve : { 1, 3, 4 })
        EXPECT_EQ (memory->curves[(size_t) curve], manager->getCurve (curve));

    // The store reaches only the memory asked for, so memory 2 stays empty.
    EXPECT_FALSE (keyboard.inspect ([] (const KeyboardModel& k) { return k.memories[2].has_value(); }));
}

TEST_F (KeyboardRoundTrip, RequestsOfAllControlsFillTheCacheFromTheKeyboard)
{
    connect();
    // One numbers request and five value requests must give exactly six events, in the order sent.
    manager->requestControllerNumbers (0);
    for (int p : { 1, 2, 4, 5, 6 })
        manager->requestValue (p, 0, 0);
    settle();

    EXPECT_THAT (listener.getEventCodes(),
                 ElementsAre (eventControllerNumbers, eventParameterValues, eventParameterValues, eventParameterValues,
                              eventParameterValues, eventParameterValues));
    // The numbers event carries zero in both value fields and false in its flag.
    EXPECT_EQ (listener.getEvents()[0], (RecordingListener::Event { eventControllerNumbers, 0, 0, false }));

    const auto working = keyboard.inspect ([] (const KeyboardModel& k) { return k.working; });
    // Controls the manager does not know are skipped, so keyboard items the editor does not model
    // are not compared.
    for (const auto& [id, setting] : working.controls)
    {
        if (! manager->isKnownItem (id))
            continue;
        for (int p = 1; p <= 6; ++p)
            EXPECT_EQ (manager->getItemParam (p, id), setting[(size_t) p]) << "parameter " << p << " of " << id;
    }

    EXPECT_EQ (manager->getNumber (0x30), 10) << "the keyboard's own, not the editor's default";
    // The pitch strip, 0x41, is read back like any other control, although a send-all never sends
    // it.
    EXPECT_EQ (manager->getItemParam (1, 0x41), 12);
}

TEST_F (KeyboardRoundTrip, GlobalsCurvesAndLedsGoBothWays)
{
    connect();
    manager->requestMidiChannel();
    manager->requestRelativeMode();
    manager->requestCurve (3);
    manager->requestOctaveShift();
    settle();

    EXPECT_EQ (manager->getGlobal (6), 2);
    EXPECT_EQ (manager->getGlobal (2), 1);
    EXPECT_EQ (manager->getCurve (3), 1);
    // An octave shift reply is reported with the shift in the event's first field, 0 before any
    // change.
    EXPECT_EQ (listener.getEvents().back(), (RecordingListener::Event { eventOctaveShift, 0, 0, false }));

    manager->sendOctaveShift (-2);
    manager->sendLedState (100, 0);
    manager->requestOctaveShift();
    settle();
    EXPECT_EQ (listener.getEvents().back(), (RecordingListener::Event { eventOctaveShift, -2, 0, false }));
    // The LED write is checked on the model directly, since nothing here reads it back.
    EXPECT_EQ (keyboard.inspect ([] (const KeyboardModel& k) { return k.itemValues.at (100); }), 0);
}

TEST_F (KeyboardRoundTrip, QueryReturnsTheKeyboardsPadGain)
{
    // With the system clock, the waits inside queryValue take real time, so the keyboard can
    // answer during them.
    connect (Clock::system());
    keyboard.change ([] (KeyboardModel& k) { k.padGains[2] = 99; });

    // A memory of -1 accepts a reply from any memory, and item 0x72 reads padGains[2], the 99 set
    // just above.
    EXPECT_EQ (manager->queryValue (0x34, 0x72, -1), 99);
    // Item 0x70 reads pad 1's gain, 80 in the keyboard's starting model.
    EXPECT_EQ (manager->queryValue (0x34, 0x70, 0x40), 80);

    // A query that accepts any memory still asks with the pad gains' own memory byte.
    EXPECT_TRUE (sameBytes (sentToKeyboard().front().message, OrvaneMidiMessage49::createRequest (0x34, 0x72, 0x40)));
}

TEST_F (KeyboardRoundTrip, QueryOfASilentKeyboardIsSentThreeTimesThenGivenUp)
{
    connect();
    keyboard.setSilent (true);
    const auto start = clock.getMillisecondCounterHiRes();

    // A silent keyboard gets the request three times, each followed by a wait of queryTimeoutMs on
    // the manual clock, so about three timeouts of clock time pass (within 10 ms) before -1 comes
    // back.
    EXPECT_EQ (manager->queryValue (0x34, 0x70, -1), -1);
    EXPECT_NEAR (clock.getMillisecondCounterHiRes() - start, 3 * OrvaneManager49::queryTimeoutMs, 10.0);
    const auto request = OrvaneMidiMessage49::createRequest (0x34, 0x70, 0x40);
    const auto sent = sentToKeyboard();
    // Each sending has the same bytes, with memory byte 0x40, although -1 was asked for.
    EXPECT_EQ (std::count_if (sent.begin(), sent.end(), [&] (const auto& s) { return sameBytes (s.message, request); }), 3);
}

TEST_F (KeyboardRoundTrip, AQueryWhoseReplyWasLostIsAnsweredByItsNextSending)
{
    SettlingClock settling { ports };
    connect (settling);
    keyboard.change ([] (KeyboardModel& k) { k.padGains = { 70, 71, 72, 73, 74, 75, 76, 77 }; });
    // Every second reply is dropped, so some queries lose their first reply and must be answered
    // by a later sending, and each pad still reads 70 plus its index.
    keyboard.setDropsEveryNthReply (2);

    for (int pad = 0; pad < 4; ++pad)
        EXPECT_EQ (manager->queryValue (0x34, 0x70 + pad, -1), 70 + pad) << "pad " << pad + 1;
}

TEST_F (KeyboardRoundTrip, StrayMessagesDoNotEndAPadGainQuery)
{
    connect (Clock::system());
    // The 40 ms reply latency lets the three stray messages, due at 5, 10 and 15 ms, arrive before
    // the real reply.
    keyboard.setReplyLatencyMs (40.0);
    keyboard.change ([] (KeyboardModel& k) { k.padGains[0] = 101; });

    // A pad struck and a knob turned while the dialog waits for the gain.
    ports.sendToInput (keyboard.getEditorInput(), juce::MidiMessage::noteOn (10, 36, (juce::uint8) 90), 5.0);
    ports.sendToInput (keyboard.getEditorInput(), juce::MidiMessage::controllerEvent (1, 7, 3), 10.0);
    // A value reply for item 0x71 is the same kind of message as the awaited one, yet it must not
    // answer a query for 0x70.
    ports.sendToInput (keyboard.getEditorInput(), OrvaneMidiMessage49::createValue (0x34, 0x71, 5, 0x40), 15.0);

    EXPECT_EQ (manager->queryValue (0x34, 0x70, -1), 101);
}

TEST_F (KeyboardRoundTrip, AReplyCutShortBeforeItsValueDoesNotEndAPadGainQueryAsZero)
{
    connect (Clock::system());
    keyboard.setReplyLatencyMs (40.0);
    keyboard.change ([] (KeyboardModel& k) { k.padGains[0] = 101; });

    // The awaited reply up to its item, then F7: it carries no gain at all.
    ports.sendToInput (keyboard.getEditorInput(), midiBytes ({ 0xF0, 0x00, 0x2F, 0x19, 0x7F, 0x42, 0x02, 0x40, 0x34, 0x70, 0xF7 }), 10.0);

    // The cut-short reply at 10 ms comes before the real one at 40 ms and must be passed over, not
    // read as a gain of 0.
    EXPECT_EQ (manager->queryValue (0x34, 0x70, -1), 101);
}

TEST_F (KeyboardRoundTrip, AQueryAnsweredOnlyByRepliesCutShortTimesOutInsteadOfReadingZero)
{
    connect (Clock::system());
    // No answer carries a value, so the query runs out its sendings and returns -1.
    keyboard.setAnswersCutShort (true);

    EXPECT_EQ (manager->queryValue (0x34, 0x70, -1), -1);
}

TEST_F (KeyboardRoundTrip, ControlMovesAreReportedOnlyFromTheKeyboardsInput)
{
    // A second input port, whose control change must not be reported.
    const auto otherKeys = ports.addInput ("Other Keys");
    connect();

    ports.sendToInput (otherKeys, juce::MidiMessage::controllerEvent (1, 7, 33));
    keyboard.moveControl (0x02, 66); // knob 3, number 71
    // The pitch wheel is reported as item 0x41 with its full 14-bit value.
    keyboard.movePitchWheel (12000);
    // Besides touches, the note press adds no event to the expected list, and channel pressure is
    // reported as pad pressure on 0x82.
    keyboard.pressNote (72, 100);
    keyboard.pressChannelPressure (20);
    settle();

    // The control each move comes from is reported too, for touch to find.
    auto events = listener.getEvents();
    events.erase (std::remove_if (events.begin(), events.end(), [] (const auto& e) { return e.event == eventControlTouched; }),
                  events.end());
    EXPECT_THAT (events,
                 ElementsAre (RecordingListener::Event { eventControlMoved, 0x02, 66, false },
                              RecordingListener::Event { eventPitchMoved, 0x41, 12000, false },
                              RecordingListener::Event { eventPadPressure, 0x82, 20, false }));
}

// A request's reply belongs to that request: the late reply to a query sent
// again never answers the next query of the same value.
TEST_F (KeyboardRoundTrip, TheLateReplyOfAQuerySentAgainNeverAnswersTheNextQuery)
{
    // The query waits on this clock; each of its polls is a moment to act.
    struct PollingClock : ManualClock
    {
        // Each sleep in the query's wait moves the manual clock and then runs onSleep, so the test
        // can release held input at chosen points.
        void sleep (int milliseconds) override
        {
            ManualClock::sleep (milliseconds);
            if (onSleep)
                onSleep();
        }
        std::function<void()> onSleep;
    } polling;
    connect (polling);
    // Replies from the keyboard queue up here until they are released.
    ports.holdInputDelivery();
    const auto request = OrvaneMidiMessage49::createRequest (0x34, 0x70, 0x40);
    const auto requestsSeen = [&]
    {
        EXPECT_TRUE (ports.waitUntilIdle());
        const auto received = keyboard.getReceivedMessages();
        return (int) std::count_if (received.begin(), received.end(), [&] (const auto& m) { return sameBytes (m, request); });
    };

    // The first reply comes only after the request went a second time.
    polling.onSleep = [&]
    {
        // One reply is released only once the second sending has gone and both replies are held,
        // so the first query gets its reply while the second sending's reply stays held.
        if (requestsSeen() == 2 && ports.getNumHeldForInputs() == 2)
            ports.releaseInputDelivery (1);
    };
    EXPECT_EQ (manager->queryValue (0x34, 0x70, 0x40), 80);

    // The second sending's reply is still on its way when the gain changed
    // and is asked for again.
    keyboard.change ([] (KeyboardModel& k) { k.padGains[0] = 99; });
    polling.onSleep = [&]
    {
        // After the third request, every held reply is released, the stale 80 included.
        if (requestsSeen() == 3)
            ports.releaseInputDelivery();
    };
    EXPECT_EQ (manager->queryValue (0x34, 0x70, 0x40), 99);
    // onSleep captures locals by reference, so it is cleared before they go.
    polling.onSleep = nullptr;
}

// The panel says what a found control sent: the latest message of a run of
// moves travels with the one touch handed over for it.
TEST_F (KeyboardRoundTrip, ATouchCarriesTheBytesOfTheLatestMoveOfItsRun)
{
    connect();
    ports.holdInputDelivery();
    // The 300 moves wrap through 0 to 127, so the last value sent is 299 % 128, which is 43.
    for (int value = 0; value < 300; ++value)
        keyboard.moveControl (0x02, value % 128); // knob 3, number 71
    keyboard.moveControl (0x70, 90);              // pad 1, note 36
    ports.releaseInputDelivery();
    settle();

    std::vector<RecordingListener::Event> touches;
    for (const auto& e : listener.getEvents())
        if (e.event == eventControlTouched)
            touches.push_back (e);
    // With input held, the moves arrive as one run, and each control gets a single touch carrying
    // its last move.
    ASSERT_EQ (touches.size(), 2u) << "one for each control moved";
    EXPECT_EQ (touches[0].a, 0x02);
    // b holds the move's bytes packed into an int, here controller 71 on channel 3.
    EXPECT_EQ (touches[0].b, packShortMessage (juce::MidiMessage::controllerEvent (3, 71, 299 % 128)));
    EXPECT_EQ (touches[1].a, 0x70);
    // The pad press is reported as note 36 on channel 10, with velocity 90.
    EXPECT_EQ (touches[1].b, packShortMessage (juce::MidiMessage::noteOn (10, 36, (juce::uint8) 90)));
}
