#include "link/PortWatch.h"
#include "link/SystemMidiPorts.h"
#include "link/VirtualMidiPorts.h"
#include "sim/SimulatedKeyboard.h"

#include <benchmark/benchmark.h>

// One look at the port lists, as the editor takes once a second while it
// follows the keyboard, with nothing changed since the last: the output list
// read and compared with the last taken, and the keyboard's ports looked for.
namespace
{
void pollOnce (PortWatch& watch, const juce::String& input, const juce::String& output)
{
    const auto outputs = watch.readOutputs();
    benchmark::DoNotOptimize (input.isNotEmpty() && watch.areListed (outputs, input, output));
    if (! watch.hasNewOutput (outputs))
        watch.take (outputs);
}
} // namespace

// The system's ports, with no keyboard found: the output list is read.
static void portPollOnTheSystemPorts (benchmark::State& state)
{
    auto& ports = SystemMidiPorts::instance();
    PortWatch watch (ports);
    watch.take (watch.readOutputs());

    for (auto _ : state)
        pollOnce (watch, {}, {});

    state.counters["outputs"] = ports.getOutputNames().size();
}

// Virtual ports with the keyboard connected among other devices: both lists
// are read, to see that the keyboard's ports are still there.
static void portPollWithTheKeyboardConnected (benchmark::State& state)
{
    VirtualMidiPorts ports;
    for (int i = 0; i < 4; ++i)
    {
        ports.addInput ("Device " + juce::String (i));
        ports.addOutput ("Device " + juce::String (i));
    }
    SimulatedKeyboard keyboard (ports);

    PortWatch watch (ports);
    const auto name = SimulatedKeyboard::defaultPortName;
    watch.take (watch.readOutputs());
    if (! watch.areListed (watch.readOutputs(), name, name))
        state.SkipWithError ("the keyboard's ports are not listed");

    for (auto _ : state)
        pollOnce (watch, name, name);
}

BENCHMARK (portPollOnTheSystemPorts)->Unit (benchmark::kMicrosecond);
BENCHMARK (portPollWithTheKeyboardConnected)->Unit (benchmark::kMicrosecond);
