#pragma once

#include "link/Clock.h"

#include <benchmark/benchmark.h>

#include <vector>

// A flow's waits with no MIDI at all: the same steps, each waited out as the
// flow waits it, one after the other. Timed next to the flow, it shows what
// the machine's scheduler adds to that pacing on its own, so the flow against
// it is the code's own cost; the floor cannot tell the two apart.
class BarePacedLoop
{
public:
    enum class Wait
    {
        paced, // slept to just before the deadline, the rest waited out precisely, as between messages
        slept  // the thread's plain sleep, as the firmware's pauses
    };

    struct Steps
    {
        int count;
        double stepMs;
        Wait wait = Wait::paced;
    };

    explicit BarePacedLoop (std::vector<Steps> stepsToTake) : steps (std::move (stepsToTake)) {}

    // The steps' sum: the flow's floor.
    double floorMs() const;

    // Waits every step out now and returns the wall time it took.
    double run() const;

    // Runs the loop once for each timed iteration of the flow, after it and
    // outside its timing, and reports floor_ms, ratio_to_floor, bare_loop_ms
    // and ratio_to_bare_loop.
    void addRun (benchmark::State& state);
    void report (benchmark::State& state, double flowTotalMs) const;

private:
    std::vector<Steps> steps;
    double totalMs = 0.0;
};
