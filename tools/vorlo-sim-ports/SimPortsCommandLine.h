#pragma once

#include "command-line/CommandLineSpec.h"
#include "sim/SimulatedKeyboard.h"

#include <optional>
#include <ostream>

// What vorlo-sim-ports is asked for on its command line.
struct SimPortsOptions
{
    int model = SimulatedKeyboard::vorloModelNumber;
    double latencyMs = 1.0;
    double forSeconds = 0.0; // 0: until Ctrl-C
};

// The command line of vorlo-sim-ports, read with the parser vorloctl uses,
// so that the two take their options and word their mistakes alike.
namespace SimPortsCommandLine
{
const CommandLineSpec& spec();

// The options of the command line, argv[0] being the program's name. Nothing
// when the program is to end at once, with exitCode: ExitCode::success after
// printing the help on out, ExitCode::usageError after telling err why.
std::optional<SimPortsOptions> read (int argc, const char* const* argv, std::ostream& out, std::ostream& err, int& exitCode);
} // namespace SimPortsCommandLine
