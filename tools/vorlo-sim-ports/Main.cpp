// vorlo-sim-ports: the simulated Velmora Vorlo on the operating system's MIDI
// ports, for trying the real editor, or any MIDI software, without the
// keyboard. It runs until Ctrl-C.

#include "command-line/ExitCode.h"
#include "sim/SystemPortsKeyboard.h"
#include "vorlo-sim-ports/SimPortsCommandLine.h"

#include <csignal>
#include <iostream>

namespace
{
// Set by the signal handler and polled by the wait loop in main; it is atomic so that the
// handler's write reaches the loop.
std::atomic<bool> stopRequested { false };

void requestStop (int) { stopRequested = true; }
} // namespace

int main (int argc, char* argv[])
{
    const juce::ScopedJuceInitialiser_GUI juceInitialiser;

    int exitCode = ExitCode::success;
    // When nothing comes back, exitCode already tells why: success after the help was printed, a
    // usage error after the command line was refused.
    const auto options = SimPortsCommandLine::read (argc, argv, std::cout, std::cerr, exitCode);
    if (! options)
        return exitCode;

    juce::String whyNot;
    // Nothing comes back when the ports cannot be made, with whyNot holding the reason.
    auto bridge = SystemPortsKeyboard::create (whyNot);
    if (bridge == nullptr)
    {
        std::cerr << "vorlo-sim-ports: " << whyNot << std::endl;
        return ExitCode::failed;
    }

    bridge->getKeyboard().setModelNumber (options->model);
    bridge->getKeyboard().setReplyLatencyMs (options->latencyMs);

    // The handlers go in only once the bridge is up, so Ctrl-C before then ends the process the
    // default way.
    std::signal (SIGINT, requestStop);
    std::signal (SIGTERM, requestStop);
    std::cout << "The simulated keyboard is on the MIDI ports \"" << SimulatedKeyboard::defaultPortName << "\". "
              << (options->forSeconds > 0.0 ? "It stops by itself." : "Press Ctrl-C to stop.") << std::endl;

    // For example, --for-seconds 2.5 puts the deadline 2500 ms from now; with 0 the deadline is
    // never looked at. The 50 ms sleep means a stop is noticed within about that long.
    const auto until = juce::Time::getMillisecondCounterHiRes() + options->forSeconds * 1000.0;
    while (! stopRequested && (options->forSeconds <= 0.0 || juce::Time::getMillisecondCounterHiRes() < until))
        juce::Thread::sleep (50);

    // Locals are destroyed in reverse order, so the bridge goes before the JUCE initialiser.
    return ExitCode::success;
}
