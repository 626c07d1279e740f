/*
 * Drives the read-back one request at a time. start forgets the cache and sends the first request.
 * take moves on only for a reply whose ticket the chain holds. abandonIfStalled resends the
 * awaited request or ends the chain. Every member is read and written under stepLock.
 */
#include "link/ReadBackChain.h"

#include "link/OrvaneManager49.h"

ReadBackChain::ReadBackChain (OrvaneManager49& managerToUse) : manager (managerToUse) {}

void ReadBackChain::start()
{
    const juce::ScopedLock sl (stepLock);
    // Forgetting happens before the first request leaves, so no reply of this chain can be wiped.
    manager.getCache().forgetEverything();
    readingBack = true;
    completed = false;
    requestsSent = 0;
    requestLocked (Request::numbers);
}

void ReadBackChain::stop()
{
    const juce::ScopedLock sl (stepLock);
    finishLocked();
}

ReadBackChain::Step ReadBackChain::take (RequestLedger::Ticket ticket)
{
    const juce::ScopedLock sl (stepLock);
    // Each resend adds a ticket for the same request, so a reply to any copy moves the chain. The
    // tickets are cleared as it moves, so the other copies' replies are then ignored.
    if (! readingBack || std::find (awaitedTickets.begin(), awaitedTickets.end(), ticket) == awaitedTickets.end())
        return Step::ignored;

    // The octave shift is the last request, so its reply switches LEDs 99 to 106 off and marks the
    // chain completed.
    if (awaited == Request::octaveShift)
    {
        for (int i = 0; i < numLeds; ++i)
            manager.sendLedState (firstLed + i, 0);
        completed = true;
        finishLocked();
        return Step::finished;
    }

    // The next request follows enum order: for example, modes (1) moves on to channels (2).
    requestLocked ((Request) ((int) awaited + 1));
    return Step::moved;
}

void ReadBackChain::requestLocked (Request request)
{
    awaited = request;
    awaitedTickets.clear();
    resends = 0;
    lastStepMs = manager.getClock().getMillisecondCounterHiRes();
    // A request that did not leave is not counted, yet awaited and lastStepMs are set, so
    // abandonIfStalled sends it again after stepTimeoutMs.
    if (sendLocked (request))
        ++requestsSent;
}

bool ReadBackChain::sendLocked (Request request)
{
    // The lock is held while the request leaves, so that its ticket is noted
    // before its reply can be taken.
    const auto message = [request]
    {
        using M = OrvaneMidiMessage49;
        switch (request)
        {
            case Request::numbers: return M::createControllerNumberRequest (0);
            case Request::modes: return M::createRequest (M::parameterMode, 0, 0);
            case Request::channels: return M::createRequest (M::parameterChannel, 0, 0);
            case Request::minLsb: return M::createRequest (M::parameterMinLsb, 0, 0);
            case Request::maxMsb: return M::createRequest (M::parameterMaxMsb, 0, 0);
            case Request::options: return M::createRequest (M::parameterOption, 0, 0);
            case Request::globalChannel: return M::createMidiChannelRequest();
            case Request::relativeMode: return M::createRelativeModeRequest();
            case Request::knobAcceleration: return M::createCurveRequest (4);
            case Request::padCurve: return M::createCurveRequest (3);
            case Request::keyCurve: return M::createCurveRequest (1);
            case Request::octaveShift: return M::createOctaveShiftRequest();
        }
        return juce::MidiMessage();
    }();

    const auto ticket = manager.sendRequest (message);
    if (ticket)
        awaitedTickets.push_back (*ticket);
    return ticket.has_value();
}

void ReadBackChain::finishLocked()
{
    readingBack = false;
    awaitedTickets.clear();
}

bool ReadBackChain::abandonIfStalled()
{
    const juce::ScopedLock sl (stepLock);
    const double now = manager.getClock().getMillisecondCounterHiRes();
    // With stepTimeoutMs at 1500, a step begun at 0 ms is left alone at 1499 ms.
    if (! readingBack || now - lastStepMs < stepTimeoutMs)
        return false;

    // One lost message must not end the chain: the request goes again.
    if (resends < maxResends)
    {
        ++resends;
        lastStepMs = now;
        // Resends are not counted in requestsSent. With maxResends at 2, a step begun at 0 is
        // resent at 1500 and 3000 ms and ended at 4500 ms.
        sendLocked (awaited);
        return false;
    }

    // completed stays false here, so hasCompleted tells a chain given up from one that finished.
    finishLocked();
    return true;
}

bool ReadBackChain::isReadingBack() const
{
    const juce::ScopedLock sl (stepLock);
    return readingBack;
}

bool ReadBackChain::hasCompleted() const
{
    const juce::ScopedLock sl (stepLock);
    return completed;
}

int ReadBackChain::getRequestsSent() const
{
    const juce::ScopedLock sl (stepLock);
    return requestsSent;
}
