/*
 * Gives the program's real clock as one function-local static SystemClock behind Clock::system(),
 * a default waitFor that looks at an event around a plain sleep, and ManualClock, whose time moves
 * only through sleep, sleepUntil, advance or set. ManualClock's time sits under its mutex, so a
 * worker and a test thread can read and move it at once.
 */
#include "link/Clock.h"

#include <thread>

namespace
{
class SystemClock final : public Clock
{
public:
    juce::uint32 getMillisecondCounter() override { return juce::Time::getMillisecondCounter(); }
    double getMillisecondCounterHiRes() override { return juce::Time::getMillisecondCounterHiRes(); }
    void sleep (int milliseconds) override { juce::Thread::sleep (milliseconds); }
    bool waitFor (juce::WaitableEvent& event, int milliseconds) override { return event.wait (milliseconds); }

    // The system's sleep may wake a fraction of a millisecond late, and a
    // wait may never end early: sleep to just before the target, then wait
    // out the rest by yielding.
    void sleepUntil (double target) override
    {
        // Stops 0.6 ms short of the target: with target 1000.0 and now 990.0 it sleeps 9.4 ms; a
        // target already reached skips the sleep.
        const double sleepMs = target - getMillisecondCounterHiRes() - preciseWaitMs;
        if (sleepMs > 0.0)
            std::this_thread::sleep_for (std::chrono::microseconds ((juce::int64) (sleepMs * 1000.0)));

        // Spins on the counter, so the return never comes before the target.
        while (getMillisecondCounterHiRes() < target)
        {
        }
    }

private:
    static constexpr double preciseWaitMs = 0.6;
};
} // namespace

bool Clock::waitFor (juce::WaitableEvent& event, int milliseconds)
{
    // An event already signalled returns at once, without spending the sleep.
    if (event.wait (0))
        return true;
    sleep (milliseconds);
    return event.wait (0);
}

Clock& Clock::system()
{
    static SystemClock clock;
    return clock;
}

// Truncates to whole milliseconds before wrapping: 100000.7 gives 100000.
juce::uint32 ManualClock::getMillisecondCounter() { return (juce::uint32) (juce::int64) getMillisecondCounterHiRes(); }

double ManualClock::getMillisecondCounterHiRes()
{
    const std::lock_guard<std::mutex> lock (mutex);
    return now;
}

void ManualClock::sleep (int milliseconds)
{
    advance (milliseconds);
    // Lets another thread, such as one filling a slot, run before the waiter looks again.
    std::this_thread::yield();
}

void ManualClock::sleepUntil (double target)
{
    {
        const std::lock_guard<std::mutex> lock (mutex);
        // A target already passed never moves the clock back.
        now = std::max (now, target);
    }
    std::this_thread::yield();
}

void ManualClock::advance (double milliseconds)
{
    const std::lock_guard<std::mutex> lock (mutex);
    now += milliseconds;
}

void ManualClock::set (double milliseconds)
{
    const std::lock_guard<std::mutex> lock (mutex);
    now = milliseconds;
}
