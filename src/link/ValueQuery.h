#pragma once

#include "link/Clock.h"
#include "link/RequestLedger.h"

#include <functional>
#include <vector>

// Asks the keyboard for one value and waits for the reply that answers it.
//
// ask() blocks its caller; take() is fed the keyboard's replies with the
// ticket of the request each answers, on the MIDI input thread, and ends the
// wait when the reply to one of this ask's own requests comes: the late
// reply to an earlier ask never answers a later one.
class ValueQuery
{
public:
    explicit ValueQuery (Clock& clockToUse) : clock (clockToUse) {}

    // Sends a request, giving its ticket; nothing when it did not leave.
    using Send = std::function<std::optional<RequestLedger::Ticket> (const juce::MidiMessage&)>;

    // Sends the request through send and blocks until the matching reply
    // comes, sending it again when none came within timeoutMs, up to resends
    // times. A negative memory accepts a reply of any memory. The value, or
    // -1 when no reply came or the request could not be sent.
    int ask (int parameter, int item, int memory, const Send& send);

    void take (const juce::MidiMessage& reply, RequestLedger::Ticket ticket);

    static constexpr int timeoutMs = 1000;
    static constexpr int resends = 2;

private:
    bool takeAnswer (int& value);

    Clock& clock;

    juce::CriticalSection lock;
    // Signalled when the awaited reply is taken, so that the wait ends then;
    // pending stays the truth.
    juce::WaitableEvent answered;
    bool pending = false;
    int awaitedParameter = 0, awaitedItem = 0, awaitedMemory = 0, result = -1;
    std::vector<RequestLedger::Ticket> tickets; // of this ask's sendings
};
