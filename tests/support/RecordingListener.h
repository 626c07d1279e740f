/*
 * Collects each keyboardEvent the manager sends, under a mutex, so tests can read them from any
 * thread and check whether each event arrived on the message thread. Readers take a locked copy
 * through getEvents, and count and getEventCodes build on that copy. waitFor pumps the message
 * loop until an event with the given code has been recorded.
 */
#pragma once

#include "link/OrvaneManagerListener.h"
#include "support/MessageLoop.h"

#include "JuceIncludes.h"

#include <mutex>
#include <vector>

// Records the manager's events, and on which thread they came.
class RecordingListener : public OrvaneManagerListener
{
public:
    struct Event
    {
        int event, a, b;
        bool onMessageThread;
        // Equality ignores onMessageThread, so expected events can be compared by code and
        // arguments alone.
        bool operator== (const Event& other) const { return event == other.event && a == other.a && b == other.b; }
    };

    void keyboardEvent (int event, int a, int b, int) override
    {
        const std::lock_guard<std::mutex> lock (mutex);
        events.push_back ({ event, a, b, juce::MessageManager::existsAndIsCurrentThread() });
    }

    std::vector<Event> getEvents() const
    {
        const std::lock_guard<std::mutex> lock (mutex);
        return events;
    }

    std::vector<int> getEventCodes() const
    {
        std::vector<int> codes;
        // Loops over a copy, so the lock is not held while looping.
        for (const auto& e : getEvents())
            codes.push_back (e.event);
        return codes;
    }

    int count (int event) const
    {
        int n = 0;
        for (const auto& e : getEvents())
            n += e.event == event ? 1 : 0;
        return n;
    }

    // Runs the message loop, where the manager calls its listeners, until
    // the event arrived.
    bool waitFor (int event, int timeoutMs = 2000) const
    {
        return runMessageLoopUntil ([&] { return count (event) > 0; }, timeoutMs);
    }

    void clear()
    {
        const std::lock_guard<std::mutex> lock (mutex);
        events.clear();
    }

private:
    mutable std::mutex mutex;
    std::vector<Event> events;
};
