/*
 * Tests TouchReadout in three areas. describe turns a MIDI message into the readout's words.
 * packShortMessage and unpackShortMessage carry a short message as an int and back, with 0
 * standing for nothing. show and clearIfQuiet time the readout. Times are passed in as numbers, so
 * the quiet time is checked without waiting.
 */
#include "panel/TouchReadout.h"
#include "link/OrvaneManagerListener.h"
#include "support/Midi.h"

#include <gtest/gtest.h>

TEST (TouchReadoutWords, SayWhatEachKindOfMessageIsWithItsNumberChannelAndValue)
{
    struct Case
    {
        juce::MidiMessage message;
        const char* words;
    };
    // A note-on with velocity 0 is described as a note-off, following the MIDI convention.
    // Messages with no words, such as clock and SysEx, give an empty string.
    const Case cases[] = {
        { juce::MidiMessage::controllerEvent (1, 74, 64), "CC 74 on channel 1: 64" },
        { juce::MidiMessage::controllerEvent (16, 0, 0), "CC 0 on channel 16: 0" },
        { juce::MidiMessage::noteOn (10, 36, (juce::uint8) 100), "Note 36 on channel 10, velocity 100" },
        { juce::MidiMessage::noteOff (10, 36), "Note 36 off on channel 10" },
        { midiBytes ({ 0x99, 36, 0 }), "Note 36 off on channel 10" }, // a note-on without velocity ends the note
        { juce::MidiMessage::pitchWheel (1, 8192), "Pitch bend on channel 1: 8192" },
        { juce::MidiMessage::pitchWheel (3, 16383), "Pitch bend on channel 3: 16383" },
        { juce::MidiMessage::channelPressureChange (1, 90), "Aftertouch on channel 1: 90" },
        { juce::MidiMessage::aftertouchChange (2, 60, 30), "Aftertouch on note 60 on channel 2: 30" },
        { juce::MidiMessage::programChange (1, 5), "Program 5 on channel 1" },
        { juce::MidiMessage::midiClock(), "" },
        { juce::MidiMessage::createSysExMessage ("\x01\x02", 2), "" },
    };
    // The message's own description is streamed so a failure shows which bytes were given.
    for (const auto& c : cases)
        EXPECT_EQ (TouchReadout::describe (c.message), c.words) << c.message.getDescription();
}

TEST (TouchReadoutWords, AMessagePackedIntoAnEventComesBackWithTheSameBytes)
{
    for (const auto& message : { juce::MidiMessage::controllerEvent (1, 74, 64), juce::MidiMessage::noteOn (10, 36, (juce::uint8) 100),
                                 juce::MidiMessage::pitchWheel (16, 16383), juce::MidiMessage::channelPressureChange (5, 127),
                                 juce::MidiMessage::programChange (1, 0) })
    {
        // Packing and unpacking must give back the same bytes for each kind of short message a
        // control sends.
        const auto back = unpackShortMessage (packShortMessage (message));
        ASSERT_TRUE (back.has_value()) << message.getDescription();
        EXPECT_EQ (bytesOf (*back), bytesOf (message));
    }

    // Nothing a control sends otherwise travels: no bytes are made up for it.
    EXPECT_EQ (packShortMessage (juce::MidiMessage::createSysExMessage ("\x01", 1)), 0);
    // Messages that are not short channel messages pack to 0, and 0 unpacks to nothing.
    EXPECT_EQ (packShortMessage (juce::MidiMessage::midiClock()), 0);
    EXPECT_FALSE (unpackShortMessage (0).has_value());
    // The highest byte 0x7F lacks the top bit that every MIDI status byte has.
    EXPECT_FALSE (unpackShortMessage (0x7F4000).has_value()) << "no status byte";
    EXPECT_FALSE (unpackShortMessage (0xF00000).has_value()) << "a SysEx start is no short message";
}

TEST (TouchReadoutTiming, ShowsTheLatestMoveAndClearsOnlyAfterTheQuietTime)
{
    // A new readout shows nothing and names no control, -1.
    TouchReadout readout;
    EXPECT_FALSE (readout.isShowing());
    EXPECT_EQ (readout.getControl(), -1);

    readout.show (0x30, juce::MidiMessage::controllerEvent (3, 10, 5), 1000.0);
    // The second show replaces the text and restarts the quiet time from 2000.
    readout.show (0x30, juce::MidiMessage::controllerEvent (3, 10, 6), 2000.0);
    EXPECT_EQ (readout.getText(), "CC 10 on channel 3: 6");
    EXPECT_EQ (readout.getControl(), 0x30);

    // Quiet is counted from the last move, not the first.
    EXPECT_FALSE (readout.clearIfQuiet (2000.0 + TouchReadout::quietMs - 1.0));
    EXPECT_TRUE (readout.isShowing());
    // At exactly quietMs after the last show, the readout clears and forgets its control.
    EXPECT_TRUE (readout.clearIfQuiet (2000.0 + TouchReadout::quietMs));
    EXPECT_FALSE (readout.isShowing());
    EXPECT_EQ (readout.getControl(), -1);
    // Once cleared, any later time returns false because there is nothing to clear.
    EXPECT_FALSE (readout.clearIfQuiet (1.0e9)) << "nothing left to clear";

    // A message with no words shows nothing, rather than the last one's.
    readout.show (0x30, juce::MidiMessage::controllerEvent (3, 10, 6), 0.0);
    // A message that describe gives no words for hides the readout, so the earlier value is not
    // left on screen.
    readout.show (0x30, juce::MidiMessage::midiClock(), 0.0);
    EXPECT_FALSE (readout.isShowing());
}
