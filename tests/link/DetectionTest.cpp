/*
 * Tests the manager's search for the keyboard, run on a rig that supplies virtual MIDI ports, a
 * manual clock, a recording listener and a freshly created manager. Each test adds ports, starts
 * detection, then drives time with tick() or tickAt() and lets delivered messages be handled with
 * settle() before checking which outputs were sent identity requests and which events reached the
 * listener. The search sends one request per working tick, walking the outputs in order twice, and
 * stops on the tick after that. A subclass switches MIDI inputs off, so port names alone must
 * identify the keyboard.
 */
#include "protocol/OrvaneMidiMessage49.h"
#include "sim/SimulatedKeyboard.h"
#include "support/DetectionRig.h"
#include "support/MessageLoop.h"
#include "support/Midi.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace
{
// The request the manager must send to each output, compared byte for byte against what the ports
// record.
const juce::MidiMessage identityRequest = midiBytes ({ 0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7 });

int countIdentityRequests (const std::vector<VirtualMidiPorts::SentMessage>& sent)
{
    // Any other message in an output's log, such as an LED command, is not counted.
    return (int) std::count_if (sent.begin(), sent.end(), [] (const auto& s) { return sameBytes (s.message, identityRequest); });
}
} // namespace

class Detection : public DetectionRig
{
protected:
    // Which of the outputs received an identity request since the last call.
    int outputProbedSinceLastLook (const std::vector<VirtualMidiPorts::PortId>& outputs)
    {
        // Stays -1 when no output got a new request; if several did, the highest index wins.
        int probed = -1;
        for (size_t i = 0; i < outputs.size(); ++i)
        {
            const int count = countIdentityRequests (ports.getSentMessages (outputs[i]));
            // A missing entry in seen reads as 0 through operator[], so the first call counts
            // every request already sent.
            if (count > seen[i])
                probed = (int) i;
            seen[i] = count;
        }
        return probed;
    }

    // Keyed by position in the vector passed in, not by port id.
    std::map<size_t, int> seen;
};

TEST_F (Detection, ProbesEachOutputTwiceAndEndsAtTheSixthTick)
{
    const std::vector<VirtualMidiPorts::PortId> outputs { ports.addOutput ("Synth"), ports.addOutput ("Drum Machine"),
                                                          ports.addOutput ("Through") };
    ports.addInput ("Synth");
    createManager().startDetection();

    // The first entry holds the probe that startDetection sends at once, before any tick, so the
    // vector ends up with seven entries.
    std::vector<int> probed { outputProbedSinceLastLook (outputs) };
    for (int tickNumber = 1; tickNumber <= 6; ++tickNumber)
    {
        // The search must not end before its sixth tick.
        EXPECT_EQ (listener.count (eventDetectionEnded), 0) << "before tick " << tickNumber;
        tick();
        probed.push_back (outputProbedSinceLastLook (outputs));
    }

    // The sixth tick sends nothing and ends the search: about 12 s after the start.
    EXPECT_THAT (probed, ElementsAre (0, 1, 2, 0, 1, 2, -1));
    EXPECT_THAT (listener.getEventCodes(), ElementsAre (eventDetectionEnded));
    // The ending event is recorded on the message thread.
    EXPECT_TRUE (listener.getEvents().front().onMessageThread);
    EXPECT_FALSE (manager->isProbing());
    EXPECT_FALSE (manager->isKeyboardDetected());
    // Ending the search leaves no input open.
    EXPECT_EQ (ports.getNumOpenInputs(), 0);
}

TEST_F (Detection, TicksTooCloseToTheLastWorkingTickDoNothing)
{
    const std::vector<VirtualMidiPorts::PortId> outputs { ports.addOutput ("A"), ports.addOutput ("B"), ports.addOutput ("C") };
    createManager().startDetection();
    // Absorbs the start's probe of output 0, so later calls see only probes sent by ticks.
    outputProbedSinceLastLook (outputs);

    // The first working tick comes more than 700 ms after the start.
    const auto started = clock.getMillisecondCounter();
    // A gap of exactly 700 is still too short: it has to exceed 700.
    tickAt (started + 700);
    EXPECT_EQ (outputProbedSinceLastLook (outputs), -1);
    tickAt (started + 701);
    // Index 1, because the start already took output 0.
    EXPECT_EQ (outputProbedSinceLastLook (outputs), 1);

    // Then 200 ms or less after a working tick does nothing.
    tickAt (started + 701 + 200);
    // The 200 is counted from the working tick at 701, not from the start.
    EXPECT_EQ (outputProbedSinceLastLook (outputs), -1);
    tickAt (started + 701 + 201);
    EXPECT_EQ (outputProbedSinceLastLook (outputs), 2);
}

TEST_F (Detection, StartingAgainWhileProbingChangesNothing)
{
    const auto output = ports.addOutput ("A");
    ports.addOutput ("B");
    createManager().startDetection();
    manager->startDetection();

    // The second call sends no further request.
    EXPECT_EQ (countIdentityRequests (ports.getSentMessages (output)), 1);
    EXPECT_TRUE (manager->isProbing());
}

TEST_F (Detection, NoOutputsMeansNoProbingAndNoEvent)
{
    ports.addInput ("Keyboard In");
    createManager().startDetection();

    EXPECT_FALSE (manager->isProbing());
    // Gives any posted event time to arrive before checking that none did.
    runMessageLoopFor (20);
    EXPECT_TRUE (listener.getEvents().empty());
}

TEST_F (Detection, AnOutputThatWillNotOpenIsSkippedForItsTick)
{
    const auto busy = ports.addOutput ("Busy");
    const auto free = ports.addOutput ("Free");
    // The first output refuses to open, so its turn sends nothing.
    ports.setFailsToOpen (busy, true);
    createManager().startDetection();
    tick();

    EXPECT_EQ (countIdentityRequests (ports.getSentMessages (busy)), 0);
    EXPECT_EQ (countIdentityRequests (ports.getSentMessages (free)), 1);
}

// The parameter is how many other input and output pairs come before the keyboard's ports.
class DetectionOfTheKeyboard : public Detection, public ::testing::WithParamInterface<int>
{
};

TEST_P (DetectionOfTheKeyboard, FindsItOnAnyOutputAmongOthers)
{
    // It is also the number of settle-then-tick rounds needed to reach the keyboard: with 3, the
    // start probes output 0 and three ticks probe 1, 2 and 3.
    const int keyboardIndex = GetParam();
    for (int i = 0; i < keyboardIndex; ++i)
    {
        ports.addInput ("Other In " + juce::String (i));
        ports.addOutput ("Other Out " + juce::String (i));
    }
    SimulatedKeyboard keyboard (ports);
    keyboard.setFirmwareRevision ({ 2, 1, 0, 7 });
    // A pair added after the keyboard keeps its output from being the last one.
    ports.addInput ("Last In");
    ports.addOutput ("Last Out");

    createManager().startDetection();
    for (int i = 0; i < keyboardIndex; ++i)
    {
        // Lets any reply to the previous probe be handled before the probe moves on.
        settle();
        tick();
    }

    // The reply arrives on the MIDI input thread, so the event is waited for rather than checked
    // at once.
    ASSERT_TRUE (listener.waitFor (eventDetected));
    EXPECT_TRUE (listener.getEvents().front().onMessageThread) << "recorded on the message thread, never on the MIDI input thread";
    EXPECT_TRUE (manager->isKeyboardDetected());
    EXPECT_EQ (manager->getDeviceCode(), 0x0400);
    EXPECT_EQ (manager->getFirmwareRevision(), (FirmwareRevision { 2, 1, 0, 7 }));
    EXPECT_EQ (manager->getInputPortName(), "Velmora Vorlo");
    EXPECT_EQ (manager->getOutputPortName(), "Velmora Vorlo");

    // The keyboard's output is now the manager's.
    EXPECT_TRUE (manager->sendLedState (99, 0));
    // Lets the LED message reach the simulated keyboard before its log is read.
    settle();
    EXPECT_TRUE (sameBytes (keyboard.getReceivedMessages().back(), OrvaneMidiMessage49::createLedStateSet (99, 0)));

    // The next tick ends the probing and closes every input, raising nothing more.
    EXPECT_GT (ports.getNumOpenInputs(), 0);
    // Even after a detection, the search still ends on the next tick.
    tick();
    EXPECT_FALSE (manager->isProbing());
    EXPECT_EQ (ports.getNumOpenInputs(), 0);
    EXPECT_THAT (listener.getEventCodes(), ElementsAre (eventDetected));
}

INSTANTIATE_TEST_SUITE_P (KeyboardOutputIndex, DetectionOfTheKeyboard, ::testing::Values (0, 1, 3));

TEST_F (Detection, RepliesThatAreNotTheKeyboardsDetectNothing)
{
    struct Case
    {
        const char* what;
        std::initializer_list<int> reply;
    };
    // Each case changes one part of a reply that would otherwise match, as its name says, or cuts
    // it short.
    const Case cases[] = {
        { "another maker", { 0xF0, 0x7E, 0x00, 0x06, 0x02, 0x43, 0x00, 0x00, 0x02, 0x00, 0x04, 0x00, 1, 0, 0, 0, 0xF7 } },
        { "another family", { 0xF0, 0x7E, 0x00, 0x06, 0x02, 0x00, 0x2F, 0x19, 0x03, 0x00, 0x04, 0x00, 1, 0, 0, 0, 0xF7 } },
        { "model 5", { 0xF0, 0x7E, 0x00, 0x06, 0x02, 0x00, 0x2F, 0x19, 0x02, 0x00, 0x05, 0x00, 1, 0, 0, 0, 0xF7 } },
        { "d[10] not 0", { 0xF0, 0x7E, 0x00, 0x06, 0x02, 0x00, 0x2F, 0x19, 0x02, 0x00, 0x04, 0x01, 1, 0, 0, 0, 0xF7 } },
        // Cut short before the revision: no model code, no revision to show.
        { "12 data bytes", { 0xF0, 0x7E, 0x00, 0x06, 0x02, 0x00, 0x2F, 0x19, 0x02, 0x00, 0x04, 0x00, 1, 0xF7 } },
        { "14 data bytes", { 0xF0, 0x7E, 0x00, 0x06, 0x02, 0x00, 0x2F, 0x19, 0x02, 0x00, 0x04, 0x00, 1, 0, 3, 0xF7 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Every case gets its own ports, device, listener and manager, so one reply cannot affect
        // the next case.
        VirtualMidiPorts casePorts;
        ScriptedDevice device (casePorts, "Velmora Vorlo", midiBytes (c.reply));
        RecordingListener caseListener;
        OrvaneManager49 caseManager (casePorts, clock);
        caseManager.addListener (&caseListener);

        caseManager.startDetection();
        // ASSERT here leaves the whole test, not just this case, if the ports never go idle.
        ASSERT_TRUE (casePorts.waitUntilIdle());
        EXPECT_FALSE (caseManager.isKeyboardDetected());
        EXPECT_EQ (caseListener.count (eventDetected), 0);
    }
}

TEST_F (Detection, ALoopbackEchoingTheRequestDetectsNothing)
{
    const auto output = ports.addOutput ("MIDI Through");
    // The loopback sends each request straight back; an echoed request must not count as a reply.
    ports.connectLoopback (output, ports.addInput ("MIDI Through"));
    createManager().startDetection();

    for (int i = 0; i < 2; ++i)
    {
        settle();
        tick();
    }

    EXPECT_THAT (listener.getEventCodes(), ElementsAre (eventDetectionEnded));
    // Two requests: one on each pass over the single output.
    EXPECT_EQ (countIdentityRequests (ports.getSentMessages (output)), 2);
}

TEST_F (Detection, ASilentKeyboardIsNotFound)
{
    SimulatedKeyboard keyboard (ports);
    keyboard.setSilent (true);
    createManager().startDetection();

    for (int i = 0; i < 2; ++i)
    {
        settle();
        tick();
    }

    EXPECT_THAT (listener.getEventCodes(), ElementsAre (eventDetectionEnded));
    EXPECT_FALSE (manager->isKeyboardDetected());
}

TEST_F (Detection, AnUnpluggedKeyboardIsNotFound)
{
    SimulatedKeyboard keyboard (ports);
    ports.addOutput ("Synth");
    // Unplugging removes the keyboard's ports, leaving only the synth, as the next check confirms.
    keyboard.unplug();
    EXPECT_EQ (ports.getOutputNames(), juce::StringArray ("Synth"));

    createManager().startDetection();
    for (int i = 0; i < 2; ++i)
    {
        settle();
        tick();
    }
    EXPECT_THAT (listener.getEventCodes(), ElementsAre (eventDetectionEnded));
}

//==============================================================================
class PortNameFallback : public Detection
{
protected:
    // With inputs off, no reply can be heard and a port's exact name is the only evidence.
    void SetUp() override { OrvaneManager49::setMidiInputsAllowed (false); }

    void runWholeDetection()
    {
        createManager().startDetection();
        const int outputs = ports.getOutputNames().size();
        // With n outputs the start plus 2n−1 ticks send the 2n probes, and the last tick ends the
        // search.
        for (int i = 0; i < 2 * outputs; ++i)
            tick();
    }
};

TEST_F (PortNameFallback, AnExactPortNameStandsInForTheIdentityReply)
{
    SimulatedKeyboard keyboard (ports);
    runWholeDetection();

    EXPECT_THAT (listener.getEventCodes(), ElementsAre (eventDetected, eventDetectionEnded));
    EXPECT_EQ (manager->getDeviceCode(), 0x0400);
    EXPECT_EQ (manager->getInputPortName(), "Velmora Vorlo");
    EXPECT_EQ (manager->getOutputPortName(), "Velmora Vorlo");

    // No input was ever opened, though the keyboard answered every probe.
    EXPECT_EQ (ports.getNumOpenInputs(), 0);
    // Both probes still go to the keyboard's output even though no reply can be read.
    EXPECT_EQ (countIdentityRequests (ports.getSentMessages (keyboard.getEditorOutput())), 2);
}

TEST_F (PortNameFallback, NamesThatAreOnlyAlikeDoNotMatch)
{
    // Each name differs from the exact one in letter case, an added suffix, a leading space or a
    // missing letter.
    for (auto* name : { "velmora vorlo", "Velmora Vorlo 2", " Velmora Vorlo", "Velmora Vorl", "VELMORA VORLO" })
        ports.addOutput (name);
    runWholeDetection();

    EXPECT_THAT (listener.getEventCodes(), ElementsAre (eventDetectionEnded));
    EXPECT_FALSE (manager->isKeyboardDetected());
}

TEST_F (PortNameFallback, EveryMatchingModelIsAppliedAndTheLastWins)
{
    ports.addOutput ("Orvane Mill");
    ports.addOutput ("Velmora Vorlo");
    runWholeDetection();

    // Both names match, so two detections are raised before the search ends.
    EXPECT_THAT (listener.getEventCodes(), ElementsAre (eventDetected, eventDetected, eventDetectionEnded));
    EXPECT_EQ (manager->getDeviceCode(), 0x0101);
    EXPECT_EQ (manager->getOutputPortName(), "Orvane Mill");
}

//==============================================================================
TEST_F (Detection, TheKeyboardIdentifyingItselfAgainIsTakenAndTheSearchsEndClosesItsInputs)
{
    SimulatedKeyboard keyboard (ports);
    keyboard.setFirmwareRevision ({ 1, 0, 0, 0 });
    createManager().startDetection();
    ASSERT_TRUE (listener.waitFor (eventDetected));
    settle();

    keyboard.setFirmwareRevision ({ 2, 0, 0, 0 });
    // An unprompted reply carrying the new revision, sent after detection.
    keyboard.sendRaw (midiBytes ({ 0xF0, 0x7E, 0x00, 0x06, 0x02, 0x00, 0x2F, 0x19, 0x02, 0x00, 0x04, 0x00, 2, 0, 0, 0, 0xF7 }));
    settle();
    // The second identification raises its own event and replaces the stored revision.
    EXPECT_EQ (listener.count (eventDetected), 2);
    EXPECT_EQ (manager->getFirmwareRevision(), (FirmwareRevision { 2, 0, 0, 0 }));

    // Closed by the tick that ends the search, on the message thread, never
    // from inside the input's own callback.
    EXPECT_GT (ports.getNumOpenInputs(), 0);
    // Only the tick that ends the search closes the inputs.
    tick();
    EXPECT_EQ (ports.getNumOpenInputs(), 0);
}

TEST_F (Detection, OpeningTheInputsAgainDoesNotHearEachMessageTwice)
{
    SimulatedKeyboard keyboard (ports);
    createManager().startDetection();
    ASSERT_TRUE (listener.waitFor (eventDetected));
    manager->openInputs();
    manager->openInputs();
    // Opening again does not add a second open input.
    EXPECT_EQ (ports.getNumOpenInputs(), 1);

    keyboard.moveControl (0x01, 5); // knob 2: the same number on both sides
    settle();
    // One move gives one event, not one per call to openInputs.
    EXPECT_EQ (listener.count (eventControlMoved), 1);
}

TEST_F (Detection, ALateIdentityReplyBindsTheKeyboardsOwnOutputNotTheOneProbedNext)
{
    SimulatedKeyboard keyboard (ports);
    // The reply comes 300 ms after the request, later than the tick that follows.
    keyboard.setReplyLatencyMs (300.0);
    const auto synth = ports.addOutput ("Some Synth");
    createManager().startDetection();

    // The tick moves the probe on to the synth before the keyboard answers.
    tick();
    // The synth got its probe before the keyboard's reply came in.
    EXPECT_EQ (countIdentityRequests (ports.getSentMessages (synth)), 1);
    ASSERT_TRUE (listener.waitFor (eventDetected));

    // The binding follows the port the reply came from, not the output probed last.
    EXPECT_EQ (manager->getInputPortName(), "Velmora Vorlo");
    EXPECT_EQ (manager->getOutputPortName(), "Velmora Vorlo");
    // Clears the probes so that only the LED message is counted.
    ports.clearSentMessages();
    EXPECT_TRUE (manager->sendLedState (99, 0));
    EXPECT_TRUE (ports.getSentMessages (synth).empty());
    // Exactly one message, the LED command, goes to the keyboard's output.
    EXPECT_EQ (ports.getSentMessages (keyboard.getEditorOutput()).size(), 1u);
}
