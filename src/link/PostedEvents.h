#pragma once

#include "protocol/IdentityReply.h"

#include <optional>
#include <vector>

// What the MIDI input thread hands to the message thread, in the order it
// happened: an event for the manager's listeners, or an identity reply for
// the manager to record there. Safe to use from any thread.
class PostedEvents
{
public:
    struct Identity
    {
        juce::String sourceName;
        int deviceCode = 0;
        FirmwareRevision revision {};
        int probedIndex = 0; // the output probed when the reply came
    };

    struct Event
    {
        int event = 0, a = 0, b = 0;
        std::optional<Identity> identity;
    };

    // A knob turned fast reports dozens of moves a second: of a run of moves
    // not yet taken, only the latest of each control is kept.
    void add (Event event);

    // Everything added since the last call, in order.
    std::vector<Event> takeAll();

private:
    static bool isMove (const Event& event);

    juce::CriticalSection lock;
    std::vector<Event> events;
};
