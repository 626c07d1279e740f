#pragma once

#include "JuceIncludes.h"

#include <cstdint>
#include <deque>
#include <optional>

// Which of the editor's requests each reply of the keyboard answers. The
// dialect numbers nothing, so a reply is matched to the oldest open request
// of its kind, as the keyboard answers in order. A reply that answers no
// open request was never asked for: it is neither stored nor acted on.
//
// Whoever sends a request keeps its ticket and takes only the replies
// matched to its own tickets, so that the late answer to an earlier request,
// or to an earlier read-back, is never taken by a later one. A request whose
// reply was lost is let go after lifetimeMs; until then it costs the next
// request of its kind one resend, never a wrong value.
//
// Safe to use from any thread.
class RequestLedger
{
public:
    using Ticket = std::uint64_t;

    // What a reply answers: the parameter and, but for the per-control
    // parameters (whose replies list every control), the item.
    struct Kind
    {
        int parameter, item;
        bool operator== (const Kind& other) const { return parameter == other.parameter && item == other.item; }
    };

    // The kind of reply a request asks for; nothing for any other message.
    static std::optional<Kind> kindOfRequest (const juce::MidiMessage& message);
    // The kind of request a reply answers; nothing for any other message, or
    // for a reply cut short before its value.
    static std::optional<Kind> kindOfReply (const juce::MidiMessage& message);

    // A request of that kind is about to leave.
    Ticket open (Kind kind, double nowMs);
    // It did not leave after all.
    void cancel (Ticket ticket);
    // The oldest open request of that kind, now answered; nothing when no
    // request of that kind is open.
    std::optional<Ticket> answer (Kind kind, double nowMs);

    static constexpr double lifetimeMs = 5000.0;

private:
    struct Entry
    {
        Ticket ticket;
        Kind kind;
        double openedMs;
    };

    juce::CriticalSection lock;
    std::deque<Entry> entries;
    Ticket nextTicket = 1;
};
