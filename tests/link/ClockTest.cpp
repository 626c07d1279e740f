#include "link/Clock.h"

#include <gtest/gtest.h>

#include <thread>

// A wait for an answer ends when the answer comes: on the system's clock at
// once (a minute-long wait here would stall the suite), on a manual clock
// as its sleep does, moving it on by the whole wait.
TEST (Clock, SystemWaitEndsWhenTheEventIsSignalledNotWhenTheTimeIsUp)
{
    juce::WaitableEvent answered;
    std::thread answerer ([&] { answered.signal(); });
    EXPECT_TRUE (Clock::system().waitFor (answered, 60000));
    answerer.join();
}

TEST (Clock, ManualWaitMovesTheClockByTheWholeWaitAndSaysWhetherItWasSignalled)
{
    ManualClock clock (1000.0);
    juce::WaitableEvent answered;

    EXPECT_FALSE (clock.waitFor (answered, 100));
    EXPECT_EQ (clock.getMillisecondCounterHiRes(), 1100.0);

    answered.signal();
    EXPECT_TRUE (clock.waitFor (answered, 100));
    EXPECT_EQ (clock.getMillisecondCounterHiRes(), 1100.0); // signalled before: no time passes
}
