/*
 * Turns a MIDI message from a touched control into one line of words and keeps it with the control
 * and the time it came, so that the caller can clear it once quietMs pass without a move. Kinds of
 * message not listed in describe give an empty line, which counts as nothing showing.
 */
#include "panel/TouchReadout.h"

juce::String TouchReadout::describe (const juce::MidiMessage& message)
{
    // The channel part is built for every kind of message, so a kind with no wording below still
    // builds it before returning the empty string.
    const auto channel = " on channel " + juce::String (message.getChannel());
    if (message.isController())
        return "CC " + juce::String (message.getControllerNumber()) + channel + ": " + juce::String (message.getControllerValue());
    if (message.isNoteOn())
        return "Note " + juce::String (message.getNoteNumber()) + channel + ", velocity " + juce::String (message.getVelocity());
    if (message.isNoteOff())
        return "Note " + juce::String (message.getNoteNumber()) + " off" + channel;
    if (message.isPitchWheel())
        return "Pitch bend" + channel + ": " + juce::String (message.getPitchWheelValue());
    if (message.isChannelPressure())
        return "Aftertouch" + channel + ": " + juce::String (message.getChannelPressureValue());
    if (message.isAftertouch())
        return "Aftertouch on note " + juce::String (message.getNoteNumber()) + channel + ": "
            + juce::String (message.getAfterTouchValue());
    if (message.isProgramChange())
        return "Program " + juce::String (message.getProgramChangeNumber()) + channel;
    return {};
}

void TouchReadout::show (int id, const juce::MidiMessage& message, double nowMs)
{
    text = describe (message);
    // An empty description ties the read-out to no control, so getControl() gives -1 here just as
    // it does after clear().
    control = text.isNotEmpty() ? id : -1;
    lastMoveMs = nowMs;
}

void TouchReadout::clear()
{
    text.clear();
    control = -1;
}

bool TouchReadout::clearIfQuiet (double nowMs)
{
    // With quietMs 3000 and a move at 1000 ms, a call at 3999 ms keeps the words and a call at
    // 4000 ms clears them. A read-out already empty returns false, so the caller redraws only when
    // something changed.
    if (! isShowing() || nowMs - lastMoveMs < quietMs)
        return false;
    clear();
    return true;
}
