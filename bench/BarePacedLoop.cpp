#include "BarePacedLoop.h"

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
            if (step.wait == Wait::paced)
                clock.sleepUntil (clock.getMillisecondCounterHiRes() + step.stepMs);
            else
                clock.sleep ((int) step.stepMs);
        }
    return clock.getMillisecondCounterHiRes() - start;
}

void BarePacedLoop::addRun (benchmark::State& state)
{
    state.PauseTiming();
    totalMs += run();
    state.ResumeTiming();
}

void BarePacedLoop::report (benchmark::State& state, double flowTotalMs) const
{
    const auto iterations = (double) state.iterations();
    state.counters["floor_ms"] = floorMs();
    state.counters["ratio_to_floor"] = flowTotalMs / iterations / floorMs();
    state.counters["bare_loop_ms"] = totalMs / iterations;
    state.counters["ratio_to_bare_loop"] = totalMs > 0.0 ? flowTotalMs / totalMs : 0.0;
}
