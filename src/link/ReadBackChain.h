#pragma once

#include "link/RequestLedger.h"

class OrvaneManager49;

// Reads every setting from the keyboard as a chain: each reply asks for the
// next value, so the keyboard is never sent a request before it answered the
// last one. Numbers, modes, channels, min/LSB, max/MSB and options of all
// controls, the global channel, the knobs' relative mode, the knob
// acceleration, the pad and key velocity curves, the octave shift, then the
// eight LEDs off.
//
// The keyboard manager owns it and hands it, on the MIDI input thread, each
// reply with the ticket of the request it answers: only the reply to the
// request the chain awaits moves it on, so a stray reply, a late copy of one
// already taken or a reply to an earlier chain is ignored, and the next
// request leaves at once. Starting, stopping and giving up happen on the
// message thread; one lock keeps them apart from a reply being taken.
//
// A request whose reply does not come within the step time is sent again, up
// to twice, and only then is the keyboard given up on.
class ReadBackChain
{
public:
    explicit ReadBackChain (OrvaneManager49& manager);

    // Starts from the beginning. What the editor held before is forgotten,
    // so that whatever the chain does not get to read shows as not read.
    void start();

    // Ends a chain under way without a word.
    void stop();

    enum class Step
    {
        ignored, // not the reply awaited
        moved,   // the next request went out
        finished // every setting was read and the LEDs switched off
    };

    // A reply matched to the request of ticket, on the MIDI input thread.
    Step take (RequestLedger::Ticket ticket);

    // Sends the awaited request again when its reply has not come for
    // stepTimeoutMs, on the manager's clock; after maxResends it ends the
    // chain instead. True when it ended one.
    bool abandonIfStalled();

    bool isReadingBack() const;
    // Whether the chain ran to its end, the LEDs switched off, since it last started.
    bool hasCompleted() const;
    // How many of the chain's requests have gone out since it last started,
    // out of numRequests, for a progress display.
    int getRequestsSent() const;

    static constexpr int numRequests = 12;

    // Longer than any keyboard takes to answer one request.
    static constexpr int stepTimeoutMs = 1500;
    static constexpr int maxResends = 2;

    // The LEDs switched off at the end of the chain: 99 to 106.
    static constexpr int firstLed = 99;
    static constexpr int numLeds = 8;

private:
    // The requests of the chain, in order.
    enum class Request
    {
        numbers,
        modes,
        channels,
        minLsb,
        maxMsb,
        options,
        globalChannel,
        relativeMode,
        knobAcceleration,
        padCurve,
        keyCurve,
        octaveShift
    };

    void requestLocked (Request request);
    bool sendLocked (Request request);
    void finishLocked();

    OrvaneManager49& manager;

    mutable juce::CriticalSection stepLock;
    bool readingBack = false, completed = false;
    Request awaited = Request::numbers;
    std::vector<RequestLedger::Ticket> awaitedTickets; // the awaited request's sendings
    int resends = 0, requestsSent = 0;
    double lastStepMs = 0.0;
};
