/*
 * Checks how the simulated keyboard's port program reads its command line through
 * SimPortsCommandLine::read. read returns the options, or nothing when the program should stop,
 * and it sets an exit code and writes to the two streams it is given. readCommandLine prepends the
 * program name and captures both streams. Each test can then compare the options, the exit code
 * and the exact text on each stream.
 */
#include "vorlo-sim-ports/SimPortsCommandLine.h"

#include <gmock/gmock.h>

#include <sstream>

using ::testing::HasSubstr;

namespace
{
// The simulated keyboard's command line read as the program reads it, with
// what it prints on each stream.
struct Reading
{
    std::optional<SimPortsOptions> options;
    // Starts at -1, which none of these tests expect read to give, so a read that leaves the code
    // unset shows up as a mismatch.
    int exitCode = -1;
    std::string out, err;
};

Reading readCommandLine (std::vector<const char*> arguments)
{
    // read takes argv as the operating system gives it, with the program name first.
    arguments.insert (arguments.begin(), "vorlo-sim-ports");
    std::ostringstream out, err;
    Reading reading;
    reading.options = SimPortsCommandLine::read ((int) arguments.size(), arguments.data(), out, err, reading.exitCode);
    reading.out = out.str();
    reading.err = err.str();
    return reading;
}
} // namespace

TEST (SimPortsCommandLine, TakesItsOptionsInEitherFormTheLastOfTwiceCounting)
{
    // With no arguments the defaults hold: the simulator's own model number, 1 ms of latency and 0
    // seconds. In the last case --model is given twice and the later 4 wins, while --latency keeps
    // its default of 1.
    const struct
    {
        std::vector<const char*> arguments;
        int model;
        double latencyMs, forSeconds;
    } cases[] = {
        { {}, SimulatedKeyboard::vorloModelNumber, 1.0, 0.0 },
        { { "--model", "3", "--latency", "50", "--for-seconds", "2.5" }, 3, 50.0, 2.5 },
        { { "--model=1", "--latency=0", "--for-seconds=0" }, 1, 0.0, 0.0 },
        { { "--for-seconds", "1", "--model", "2", "--model", "4" }, 4, 1.0, 1.0 },
    };

    for (const auto& c : cases)
    {
        const auto reading = readCommandLine (c.arguments);
        ASSERT_TRUE (reading.options.has_value()) << reading.err;
        EXPECT_EQ (reading.exitCode, 0);
        EXPECT_EQ (reading.options->model, c.model);
        EXPECT_EQ (reading.options->latencyMs, c.latencyMs);
        EXPECT_EQ (reading.options->forSeconds, c.forSeconds);
        // A successful read prints nothing on either stream.
        EXPECT_EQ (reading.out + reading.err, "");
    }
}

// Worded as vorloctl words them, with its exit code 2, on standard error only.
TEST (SimPortsCommandLine, MistakesAreUsageErrorsWordedAsVorloctlWordsThem)
{
    // A misspelt option gets a suggestion when one is close, such as '--modle' to '--model', and
    // an option given with '=' is echoed whole. Values must be whole numbers or decimals in full:
    // '3x', '1.2.3' and '.' are refused rather than read in part. A non-UTF-8 argument ends with
    // 'Nothing was done.' instead of the help hint.
    const std::pair<std::vector<const char*>, const char*> cases[] = {
        { { "--modle", "3" }, "vorlo-sim-ports: unknown option '--modle'. Did you mean '--model'? Try 'vorlo-sim-ports --help'.\n" },
        { { "--for-second=2" },
          "vorlo-sim-ports: unknown option '--for-second=2'. Did you mean '--for-seconds'? Try 'vorlo-sim-ports --help'.\n" },
        { { "--verbose" }, "vorlo-sim-ports: unknown option '--verbose'. Try 'vorlo-sim-ports --help'.\n" },
        { { "--model" }, "vorlo-sim-ports: --model needs its N. Try 'vorlo-sim-ports --help'.\n" },
        { { "now" }, "vorlo-sim-ports: takes no arguments, but was given 'now'. Try 'vorlo-sim-ports --help'.\n" },
        { { "--model", "7" }, "vorlo-sim-ports: --model takes a model number from 1 to 4, not '7'. Try 'vorlo-sim-ports --help'.\n" },
        { { "--model", "0" }, "vorlo-sim-ports: --model takes a model number from 1 to 4, not '0'. Try 'vorlo-sim-ports --help'.\n" },
        { { "--model", "3x" }, "vorlo-sim-ports: --model takes a model number from 1 to 4, not '3x'. Try 'vorlo-sim-ports --help'.\n" },
        // A value that is no number was once read as 0.
        { { "--latency", "fast" },
          "vorlo-sim-ports: --latency takes milliseconds, 0 or more, not 'fast'. Try 'vorlo-sim-ports --help'.\n" },
        { { "--latency", "-1" }, "vorlo-sim-ports: --latency takes milliseconds, 0 or more, not '-1'. Try 'vorlo-sim-ports --help'.\n" },
        { { "--for-seconds=1.2.3" },
          "vorlo-sim-ports: --for-seconds takes seconds, 0 or more, not '1.2.3'. Try 'vorlo-sim-ports --help'.\n" },
        { { "--for-seconds", "." }, "vorlo-sim-ports: --for-seconds takes seconds, 0 or more, not '.'. Try 'vorlo-sim-ports --help'.\n" },
        { { "--model", "\xE4" }, "vorlo-sim-ports: argument 2, '\\xE4', is not UTF-8 text. Nothing was done.\n" },
    };

    for (const auto& [arguments, error] : cases)
    {
        const auto reading = readCommandLine (arguments);
        EXPECT_FALSE (reading.options.has_value()) << error;
        // Every mistake, including text that is not UTF-8, exits with 2.
        EXPECT_EQ (reading.exitCode, 2) << error;
        EXPECT_EQ (reading.err, error);
        EXPECT_EQ (reading.out, "") << error;
    }
}

TEST (SimPortsCommandLine, HelpListsEveryOptionOnStandardOutputAndEndsTheProgram)
{
    for (const char* asked : { "--help", "-h" })
    {
        // Help given after a valid option still ends the program: no options come back and the
        // exit code is 0.
        const auto reading = readCommandLine ({ "--model", "2", asked });
        EXPECT_FALSE (reading.options.has_value());
        EXPECT_EQ (reading.exitCode, 0);
        EXPECT_THAT (reading.out, ::testing::StartsWith ("Usage: vorlo-sim-ports [--model N] [--latency MS] [--for-seconds S]\n"));
        // Each option of the spec must appear on its own line, indented by two spaces and followed
        // by a space, so an option added to the spec is covered without changing this test.
        for (const auto& option : SimPortsCommandLine::spec().options)
            EXPECT_THAT (reading.out, HasSubstr ("\n  " + option.label().toStdString() + " ")) << asked;
        EXPECT_EQ (reading.err, "");
    }
}
