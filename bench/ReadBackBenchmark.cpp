#include "BarePacedLoop.h"
#include "link/OrvaneManager49.h"
#include "link/VirtualMidiPorts.h"
#include "sim/SimulatedKeyboard.h"

#include <benchmark/benchmark.h>

namespace juce
{
// The step of JUCE's own message loop: dispatches one message, waiting in
// poll() for it as the editor's loop does, with no sleep of its own.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace
{
// Starts the read-back as the editor does once the keyboard has identified
// itself, and notes when it ends: both on the message thread.
class ChainDriver : public OrvaneManagerListener
{
public:
    explicit ChainDriver (OrvaneManager49& managerToDrive) : manager (managerToDrive) {}

    void keyboardEvent (int event, int, int, int) override
    {
        if (event == eventDetected)
        {
            manager.keepKeyboardInputOpen (true);
            manager.startReadBack();
        }
        if (event == eventReadBackEnded)
            finished = true;
    }

    // Runs the message loop until the read-back ended or the time-out passed.
    bool waitUntilFinished (double timeoutMs)
    {
        const double deadline = juce::Time::getMillisecondCounterHiRes() + timeoutMs;
        while (! finished && juce::Time::getMillisecondCounterHiRes() < deadline)
            juce::dispatchNextMessageOnSystemQueue (false);
        return finished;
    }

private:
    OrvaneManager49& manager;
    bool finished = false;
};
} // namespace

// From the identity request to the last LED switched off, with the keyboard
// answering after the given latency. The identity reply is recorded on the
// message thread, which starts the chain; then twelve requests each wait for
// their reply (or the 2 ms pacing, if longer), sent from the MIDI input
// thread, and eight LED messages follow: that is the floor. fits_window says
// whether it ended before the detection tick 2 s after the probe; a longer
// chain keeps the keyboard's input open until it ends.
static void readBackChain (benchmark::State& state)
{
    const double latencyMs = (double) state.range (0);
    BarePacedLoop bareLoop ({ { 1, latencyMs, BarePacedLoop::Wait::paced, latencyMs },
                              { 12, std::max (latencyMs, (double) OrvaneManager49::pacingMs), BarePacedLoop::Wait::paced, latencyMs },
                              { 8, OrvaneManager49::pacingMs } });

    bool allFit = true;
    for (auto _ : state)
    {
        VirtualMidiPorts ports;
        SimulatedKeyboard keyboard (ports);
        keyboard.setReplyLatencyMs (latencyMs);

        OrvaneManager49::setMidiInputsAllowed (true);
        OrvaneManager49 manager (ports);
        ChainDriver driver (manager);
        manager.addListener (&driver);

        const double start = juce::Time::getMillisecondCounterHiRes();
        manager.startDetection();
        const bool finished = driver.waitUntilFinished (5000);
        const double elapsedMs = juce::Time::getMillisecondCounterHiRes() - start;

        allFit = allFit && finished && elapsedMs < OrvaneManager49::probeIntervalMs;
        manager.stopListening();
        bareLoop.addRun (state, elapsedMs);
    }

    bareLoop.report (state);
    state.counters["fits_window"] = allFit ? 1.0 : 0.0;
}

BENCHMARK (readBackChain)
    ->Arg (1)
    ->Arg (5)
    ->Arg (50)
    ->Arg (100)
    ->Arg (140)
    ->Arg (150)
    ->Arg (160)
    ->Arg (300)
    ->Unit (benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations (3);
