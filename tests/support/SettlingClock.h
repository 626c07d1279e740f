#pragma once

#include "link/Clock.h"
#include "link/VirtualMidiPorts.h"

#include <atomic>

// A hand-driven clock for flows that wait for a device's answers: before
// time moves on at a sleep, every message in flight on the virtual ports
// arrives. Waits of seconds then pass at once, and an answer is never missed
// because real time ran slower than the driven one.
class SettlingClock : public ManualClock
{
public:
    explicit SettlingClock (VirtualMidiPorts& portsToSettle) : ports (portsToSettle) {}

    void sleep (int milliseconds) override
    {
        if (settling)
            ports.waitUntilIdle();
        ManualClock::sleep (milliseconds);
    }

    void sleepUntil (double millisecondCounterHiRes) override
    {
        if (settling)
            ports.waitUntilIdle();
        ManualClock::sleepUntil (millisecondCounterHiRes);
    }

    // Off, a sleep waits for nothing. For a stretch whose answers need a lock
    // the sender holds while it sleeps, as the editor's read-back does with
    // its step lock: settling there would wait out the time-out at every step.
    void setSettling (bool shouldSettle) { settling = shouldSettle; }

private:
    VirtualMidiPorts& ports;
    std::atomic<bool> settling { true };
};
