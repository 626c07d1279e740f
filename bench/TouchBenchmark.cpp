#include "link/ControlFinder.h"
#include "link/KeyboardMessageInterpreter.h"
#include "link/OrvaneManager49.h"
#include "link/VirtualMidiPorts.h"
#include "panel/TouchReadout.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace
{
// The keyboard's input as the manager sees a message's source.
class NamedInput : public MidiInputPort
{
public:
    explicit NamedInput (juce::String inputName) : name (std::move (inputName)) {}
    void start() override {}
    void stop() override {}
    juce::String getName() const override { return name; }

private:
    juce::String name;
};

class CountingListener : public OrvaneManagerListener
{
public:
    void keyboardEvent (int event, int, int, int) override { touches += event == eventControlTouched ? 1 : 0; }
    std::atomic<int> touches { 0 };
};

// One knob turned: the manager reads each move on the MIDI input thread,
// finds its control among the cache's assignments and posts both to the
// message thread, which delivers them about once a millisecond. The floor is
// the move only interpreted.
void touchedMove (benchmark::State& state)
{
    const bool floor = state.range (0) == 0;
    VirtualMidiPorts ports;
    ports.addOutput ("Vorlo");
    OrvaneManager49 manager (ports);
    CountingListener listener;
    manager.addListener (&listener);
    manager.setDevice ("Vorlo", "Vorlo", DeviceCode::vorlo);
    ValueCache cache;
    KeyboardMessageInterpreter interpreter (cache);

    NamedInput input ("Vorlo");
    const int knobNumber = manager.getCache().getItemParam (3, 0x0E);
    int value = 0;
    for (auto _ : state)
    {
        const auto move = juce::MidiMessage::controllerEvent (1, knobNumber, ++value & 0x7F);
        if (floor)
            benchmark::DoNotOptimize (interpreter.interpret (move));
        else
            manager.handleIncomingMidiMessage (&input, move);
        if ((value & 1023) == 0)
            manager.deliverPostedEvents();
    }
    manager.deliverPostedEvents();

    if (! floor && listener.touches == 0)
        state.SkipWithError ("no move was found to be a control's");
    state.counters["ns_per_move"] =
        benchmark::Counter ((double) state.iterations(), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetLabel (floor ? "floor: interpreting only" : "found and posted");
}

// What the panel does with a touch for its read-out: the message unpacked
// from the event and put into words, with the time of the move.
class ReadoutListener : public OrvaneManagerListener
{
public:
    void keyboardEvent (int event, int a, int b, int) override
    {
        if (event != eventControlTouched)
            return;
        if (const auto message = unpackShortMessage (b))
            readout.show (a, *message, ++now);
        ++touches;
    }
    TouchReadout readout;
    double now = 0.0;
    int touches = 0;
};

// A knob turned as fast as the keyboard sends: a flood of moves between two
// turns of the message loop, after which the read-out must say the last.
// Each move costs what the manager does to find and post it; the read-out is
// worded once per turn. The floor is the same moves only interpreted.
void touchReadoutFollowsAFlood (benchmark::State& state)
{
    constexpr int movesPerTurn = 256;
    VirtualMidiPorts ports;
    ports.addOutput ("Vorlo");
    OrvaneManager49 manager (ports);
    ReadoutListener listener;
    manager.addListener (&listener);
    manager.setDevice ("Vorlo", "Vorlo", DeviceCode::vorlo);
    NamedInput input ("Vorlo");
    const int knobNumber = manager.getCache().getItemParam (3, 0x0E);

    std::vector<juce::MidiMessage> flood;
    for (int i = 0; i < movesPerTurn; ++i)
        flood.push_back (juce::MidiMessage::controllerEvent (1, knobNumber, (i * 37) & 0x7F));
    const auto lastWords = TouchReadout::describe (flood.back());

    // The floor, timed apart over as many moves.
    ValueCache cache;
    KeyboardMessageInterpreter interpreter (cache);
    const auto floorStart = std::chrono::steady_clock::now();
    constexpr int floorTurns = 2000;
    for (int turn = 0; turn < floorTurns; ++turn)
        for (const auto& move : flood)
            benchmark::DoNotOptimize (interpreter.interpret (move));
    const double floorNsPerMove =
        std::chrono::duration<double, std::nano> (std::chrono::steady_clock::now() - floorStart).count() / (floorTurns * movesPerTurn);

    bool followed = true;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        for (const auto& move : flood)
            manager.handleIncomingMidiMessage (&input, move);
        manager.deliverPostedEvents();
        followed = followed && listener.readout.getText() == lastWords;
    }

    const double elapsedNs = std::chrono::duration<double, std::nano> (std::chrono::steady_clock::now() - start).count();

    if (! followed)
        state.SkipWithError ("the read-out did not show the last move of a flood");
    const double moves = (double) state.iterations() * movesPerTurn;
    state.counters["ns_per_move"] = elapsedNs / moves;
    state.counters["floor_ns_per_move"] = floorNsPerMove;
    state.counters["ratio_to_floor"] = elapsedNs / moves / floorNsPerMove;
    state.counters["touches_per_turn"] = listener.touches / (double) state.iterations();
    state.SetLabel ("moves found, posted, coalesced and worded");
}
} // namespace

BENCHMARK (touchedMove)->Arg (0)->Arg (1)->Unit (benchmark::kMicrosecond);
BENCHMARK (touchReadoutFollowsAFlood)->Unit (benchmark::kMicrosecond);
