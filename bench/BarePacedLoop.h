#pragma once

#include "link/Clock.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

// A flow's waits with no MIDI at all: the same steps, each waited out as the
// flow waits it, one after the other. Timed next to the flow, it shows what
// the machine's scheduler adds to those waits on its own, so the flow against
// it is the code's own cost; the floor cannot tell the two apart.
//
// A step that waits for the keyboard's answer hands a token to a thread that
// stands for the keyboard's end of the ports, which hands it to one that
// stands for the editor's input and holds it for the keyboard's latency, as
// the ports' two delivery threads do with a request and its reply. Those
// hand-overs between threads are what a busy or virtual machine delays most.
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
        double answerMs = noAnswer; // the keyboard's latency, when each step waits for its answer
    };

    static constexpr double noAnswer = -1.0;

    explicit BarePacedLoop (std::vector<Steps> stepsToTake);
    ~BarePacedLoop();

    // The steps' sum: the flow's floor.
    double floorMs() const;

    // Waits every step out now and returns the wall time it took.
    double run() const;

    // Runs the loop once after each timed run of the flow, which took
    // flowMs, outside the benchmark's timing.
    void addRun (benchmark::State& state, double flowMs);
    // floor_ms; ratio_to_floor, the flow's mean against it; bare_loop_ms, the
    // loop's mean; ratio_to_bare_loop, the median of each run of the flow
    // against the loop run right after it, so that a burst of other work on
    // the machine during one pair does not stand for all.
    void report (benchmark::State& state) const;

private:
    class AnswerRelay;

    std::vector<Steps> steps;
    std::unique_ptr<AnswerRelay> relay; // only for steps that wait for an answer
    std::vector<double> flowRunsMs, loopRunsMs;
};
