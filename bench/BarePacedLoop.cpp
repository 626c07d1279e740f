/*
 * Times a flow's waits with no MIDI work between them, so a benchmark can set a flow's wall time
 * against both the sum of its steps and a bare run of the same waits. The constructor starts the
 * nested AnswerRelay's two threads only when some step waits for an answer. run() walks the steps
 * in order, handing each answered step's latency to the relay before its wait and collecting the
 * answer after. addRun pairs each flow time with a loop run taken straight after it, and report
 * turns the pairs into benchmark counters.
 */
#include "BarePacedLoop.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <numeric>
#include <thread>

// Two threads in turn, each waking on a condition variable as the ports'
// delivery lanes do: the first passes the token on at once, the second
// holds it for the latency with a timed wait, then answers.
class BarePacedLoop::AnswerRelay
{
public:
    // Both threads start here and block on wakeUp until ask() or the destructor changes the flags
    // they wait on.
    AnswerRelay() : device ([this] { passOn(); }), input ([this] { answerAfterLatency(); }) {}

    // Sets stopping under the lock, then wakes every waiter so both loops see it and return before
    // the joins.
    ~AnswerRelay()
    {
        {
            const std::lock_guard<std::mutex> lock (mutex);
            stopping = true;
        }
        wakeUp.notify_all();
        device.join();
        input.join();
    }

    // Clears answered before the threads start, so waitForAnswer cannot return on the previous
    // step's answer.
    void ask (double latencyMs)
    {
        {
            const std::lock_guard<std::mutex> lock (mutex);
            latency = latencyMs;
            asked = true;
            answered = false;
        }
        wakeUp.notify_all();
    }

    void waitForAnswer()
    {
        std::unique_lock<std::mutex> lock (mutex);
        wakeUp.wait (lock, [this] { return answered; });
    }

private:
    // Takes each request, turns the latency into a deadline, then wakes the input thread; latency
    // 1.0 gives a due time 1000 microseconds from now.
    void passOn()
    {
        std::unique_lock<std::mutex> lock (mutex);
        for (;;)
        {
            wakeUp.wait (lock, [this] { return asked || stopping; });
            if (stopping)
                return;
            asked = false;
            held = true;
            due = std::chrono::steady_clock::now() + std::chrono::microseconds ((long long) (latency * 1000.0));
            wakeUp.notify_all();
        }
    }

    // The timed wait ends at the deadline or on stopping; a stop sets answered so nothing is left
    // waiting.
    void answerAfterLatency()
    {
        std::unique_lock<std::mutex> lock (mutex);
        for (;;)
        {
            wakeUp.wait (lock, [this] { return held || stopping; });
            if (stopping)
                return;
            wakeUp.wait_until (lock, due, [this] { return stopping; });
            held = false;
            answered = true;
            wakeUp.notify_all();
        }
    }

    std::mutex mutex;
    std::condition_variable wakeUp;
    bool asked = false, held = false, answered = false, stopping = false;
    double latency = 0.0;
    std::chrono::steady_clock::time_point due;
    std::thread device, input;
};

BarePacedLoop::BarePacedLoop (std::vector<Steps> stepsToTake) : steps (std::move (stepsToTake))
{
    // Steps with answerMs at noAnswer (-1) never touch the relay, so it stays null when no step
    // wants an answer.
    if (std::any_of (steps.begin(), steps.end(), [] (const Steps& step) { return step.answerMs >= 0.0; }))
        relay = std::make_unique<AnswerRelay>();
}

BarePacedLoop::~BarePacedLoop() = default;

// Sums only the waits, not the answer latencies: steps {3, 2.0} and {1, 10.0} give 16.0.
double BarePacedLoop::floorMs() const
{
    double sum = 0.0;
    for (const auto& step : steps)
        sum += step.count * step.stepMs;
    return sum;
}

double BarePacedLoop::run() const
{
    auto& clock = Clock::system();
    const double start = clock.getMillisecondCounterHiRes();
    for (const auto& step : steps)
        for (int i = 0; i < step.count; ++i)
        {
            // The relay starts counting the latency before the step's own wait, so the two
            // overlap: a 2 ms step with a 1 ms answer takes about 2 ms.
            const bool answered = step.answerMs >= 0.0;
            if (answered)
                relay->ask (step.answerMs);

            if (step.wait == Wait::paced)
                clock.sleepUntil (clock.getMillisecondCounterHiRes() + step.stepMs);
            else
                clock.sleep ((int) step.stepMs);

            if (answered)
                relay->waitForAnswer();
        }
    return clock.getMillisecondCounterHiRes() - start;
}

void BarePacedLoop::addRun (benchmark::State& state, double flowMs)
{
    // The bare loop runs with the benchmark's timer paused, so only the flow counts toward its
    // reported time.
    state.PauseTiming();
    flowRunsMs.push_back (flowMs);
    loopRunsMs.push_back (run());
    state.ResumeTiming();
}

void BarePacedLoop::report (benchmark::State& state) const
{
    // With no runs it returns early, so mean never divides by zero.
    if (flowRunsMs.empty())
        return;
    const auto mean = [] (const std::vector<double>& values)
    { return std::accumulate (values.begin(), values.end(), 0.0) / (double) values.size(); };

    std::vector<double> ratios;
    for (size_t i = 0; i < flowRunsMs.size(); ++i)
        ratios.push_back (flowRunsMs[i] / loopRunsMs[i]);
    std::sort (ratios.begin(), ratios.end());
    // For four ratios, middle is 2 and the median averages ratios[1] and ratios[2]; for three, it
    // is ratios[1].
    const size_t middle = ratios.size() / 2;

    state.counters["floor_ms"] = floorMs();
    state.counters["ratio_to_floor"] = mean (flowRunsMs) / floorMs();
    state.counters["bare_loop_ms"] = mean (loopRunsMs);
    state.counters["ratio_to_bare_loop"] = ratios.size() % 2 == 1 ? ratios[middle] : (ratios[middle - 1] + ratios[middle]) / 2.0;
}
