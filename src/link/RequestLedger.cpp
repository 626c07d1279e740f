/*
 * Pairs the keyboard's replies with the editor's requests by kind. Open requests are kept in a
 * deque, in the order they were opened, under one lock. Tickets are handed out rising from 1.
 */
#include "link/RequestLedger.h"

#include "protocol/OrvaneMidiMessage49.h"

namespace
{
std::optional<RequestLedger::Kind> kindOf (const juce::MidiMessage& raw, int operation)
{
    if (! raw.isSysEx())
        return std::nullopt;

    const OrvaneMidiMessage49 message (raw);
    if (! message.isOwnSysEx() || ! message.matches (operation, -1, -1, -1))
        return std::nullopt;

    const int parameter = message.getParameter();
    // Mode through option are the per-control parameters. Their item becomes -1, so a request and
    // a reply listing every control share one kind whatever item each carries.
    const bool everyControl = parameter >= OrvaneMidiMessage49::parameterMode && parameter <= OrvaneMidiMessage49::parameterOption;
    return RequestLedger::Kind { parameter, everyControl ? -1 : message.getItem() };
}
} // namespace

std::optional<RequestLedger::Kind> RequestLedger::kindOfRequest (const juce::MidiMessage& message)
{
    return kindOf (message, OrvaneMidiMessage49::operationRequest);
}

std::optional<RequestLedger::Kind> RequestLedger::kindOfReply (const juce::MidiMessage& message)
{
    // A reply cut short before its value answers nothing: taking it would
    // end the wait for the real answer with nothing read.
    if (! message.isSysEx() || ! OrvaneMidiMessage49 (message).hasValue())
        return std::nullopt;
    return kindOf (message, OrvaneMidiMessage49::operationValue);
}

RequestLedger::Ticket RequestLedger::open (Kind kind, double nowMs)
{
    const juce::ScopedLock locked (lock);
    entries.push_back ({ nextTicket, kind, nowMs });
    // The current ticket is returned and the counter moves on, so no two tickets are equal.
    return nextTicket++;
}

void RequestLedger::cancel (Ticket ticket)
{
    const juce::ScopedLock locked (lock);
    // A ticket that is not open, or has already expired, leaves the entries unchanged.
    entries.erase (std::remove_if (entries.begin(), entries.end(), [ticket] (const Entry& e) { return e.ticket == ticket; }),
                   entries.end());
}

std::optional<RequestLedger::Ticket> RequestLedger::answer (Kind kind, double nowMs)
{
    const juce::ScopedLock locked (lock);

    // Entries are in the order they were opened: the expired ones lead.
    while (! entries.empty() && nowMs - entries.front().openedMs > lifetimeMs)
        entries.pop_front();

    // Only the oldest open entry of the kind is taken. Later ones stay open for the replies that
    // follow.
    const auto match = std::find_if (entries.begin(), entries.end(), [&] (const Entry& e) { return e.kind == kind; });
    if (match == entries.end())
        return std::nullopt;

    const auto ticket = match->ticket;
    entries.erase (match);
    return ticket;
}
