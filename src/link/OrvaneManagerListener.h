#pragma once

#include "JuceIncludes.h"

#include <optional>

// What the keyboard manager reports to its listeners: the event, then two
// values whose meaning depends on it. The fourth argument is always 0.
enum ManagerEvent
{
    eventDetected = 0,
    eventControllerNumbers = 1,
    eventControlMoved = 2,
    eventItemValue = 3,
    eventMidiChannel = 4,
    eventOctaveShift = 5,
    eventDetectionEnded = 7,
    eventModulationMoved = 8,
    eventPitchMoved = 9,
    eventSwitch50Moved = 10,
    eventSwitch51Moved = 11,
    eventSwitch53Moved = 12,
    eventSwitch52Moved = 13,
    eventRelativeMode = 14,
    eventPadPressure = 15,
    eventParameterValues = 16,
    eventGlobalValue = 17,
    eventCurveValue = 18,
    eventControlTouched = 19, // a: the control the user moved, while the keyboard's input is open;
                              // b: the message it sent, packed by packShortMessage
    eventReadBackEnded = 20   // the read-back chain read every setting and switched the LEDs off
};

// A channel message of up to three bytes in one int, first byte highest,
// so that it travels with an event without a copy on the heap; 0 for any
// other message. unpackShortMessage gives it back, or nothing for 0.
inline int packShortMessage (const juce::MidiMessage& message)
{
    const int size = message.getRawDataSize();
    if (size < 1 || size > 3 || message.getRawData()[0] < 0x80 || message.getRawData()[0] >= 0xF0)
        return 0;
    int packed = 0;
    for (int i = 0; i < 3; ++i)
        packed = (packed << 8) | (i < size ? message.getRawData()[i] : 0);
    return packed;
}

inline std::optional<juce::MidiMessage> unpackShortMessage (int packed)
{
    const juce::uint8 bytes[] = { (juce::uint8) (packed >> 16), (juce::uint8) (packed >> 8), (juce::uint8) packed };
    const int size = juce::MidiMessage::getMessageLengthFromFirstByte (bytes[0]);
    if (bytes[0] < 0x80 || bytes[0] >= 0xF0 || size > 3)
        return std::nullopt;
    return juce::MidiMessage (bytes, size);
}

// Called on the message thread, in the order things happened, whether the
// detection timer or the keyboard's input caused the event. A listener may
// send to the keyboard from inside the call, but must not run a modal loop
// there: events that arrive meanwhile wait until it returns.
class OrvaneManagerListener
{
public:
    virtual ~OrvaneManagerListener() = default;
    virtual void keyboardEvent (int event, int a, int b, int third) = 0;
};
