/*
 * Reads the command line of vorlo-sim-ports into SimPortsOptions with the shared CommandLineSpec
 * and ParsedCommand parser. read turns argv into words and parses them against spec(). It answers
 * --help with the help text, then checks --model and the two times in turn, stopping at the first
 * bad value with a usage error on err. exitCode starts as the usage error and becomes success only
 * after the help or after every option passed.
 */
#include "vorlo-sim-ports/SimPortsCommandLine.h"

#include "command-line/ExitCode.h"
#include "command-line/ParsedCommand.h"

namespace
{
const char* const program = "vorlo-sim-ports";

// A number written as digits with at most one decimal point, so 0 or more;
// nothing for anything else ("-1", "1e3", "fast").
std::optional<double> decimalOf (const juce::String& text)
{
    // Three tests: at least one digit, only digits and points, and the first and last point at the
    // same index, so at most one. "2.5" and ".5" pass; "1.2.3" fails, its first point at 1 and its
    // last at 3.
    if (! text.containsAnyOf ("0123456789") || ! text.containsOnly ("0123456789.") || text.indexOfChar ('.') != text.lastIndexOfChar ('.'))
        return std::nullopt;
    return text.getDoubleValue();
}
} // namespace

namespace SimPortsCommandLine
{
const CommandLineSpec& spec()
{
    // Built once, on the first call, and shared by read and the help text.
    static const CommandLineSpec commandLine {
        {},
        {},
        0,
        0,
        {
            { "--model", "N", "The model number it answers with: 4 the Vorlo (default), 1 to 3 the others of the family." },
            { "--latency", "MS", "How long it takes to answer, in milliseconds (default 1)." },
            { "--for-seconds", "S", "Stops after S seconds instead of at Ctrl-C." },
        },
        "Puts the simulated Velmora Vorlo on the system's MIDI ports until Ctrl-C.",
        "The editor, or any MIDI software, can then talk to it as to the keyboard, on the ports named\n"
        "\"Velmora Vorlo\". It needs a system that lets programs create MIDI ports; exits with 1 where\n"
        "there is none.",
    };
    return commandLine;
}

std::optional<SimPortsOptions> read (int argc, const char* const* argv, std::ostream& out, std::ostream& err, int& exitCode)
{
    // Set first, so every early return below leaves the usage error unless it sets otherwise.
    exitCode = ExitCode::usageError;
    juce::String error;
    const auto words = commandLineWords (argc, argv, error);
    if (! words)
    {
        err << program << ": " << error << ". Nothing was done." << std::endl;
        return std::nullopt;
    }

    // Each refusal prints the reason with a pointer to "vorlo-sim-ports --help" and returns
    // nothing, leaving exitCode at the usage error.
    const auto refuse = [&err] (const juce::String& why)
    {
        err << usageErrorText (program, why, juce::String (program) + " --help") << std::endl;
        return std::nullopt;
    };

    const auto parsed = ParsedCommand::parse (spec(), *words, error);
    if (! parsed)
        return refuse (error);

    if (parsed->wantsHelp())
    {
        out << spec().helpText (program);
        exitCode = ExitCode::success;
        return std::nullopt;
    }

    SimPortsOptions options;
    if (parsed->has ("--model"))
    {
        const auto text = parsed->valueOf ("--model");
        // Exactly one character from 1 to 4, so "04", "5" and "+4" are refused before getIntValue
        // would read them.
        if (text.length() != 1 || ! text.containsOnly ("1234"))
            return refuse ("--model takes a model number from 1 to 4, not '" + excerptOf (text) + "'");
        options.model = text.getIntValue();
    }

    // The times, each 0 or more.
    for (auto [name, unit, time] :
         { std::tuple ("--latency", "milliseconds", &options.latencyMs), std::tuple ("--for-seconds", "seconds", &options.forSeconds) })
        if (parsed->has (name))
        {
            const auto text = parsed->valueOf (name);
            // Each tuple points at its field in options; "--latency 2.5" stores 2.5 in latencyMs,
            // while "--for-seconds -1" is refused because '-' fails decimalOf.
            const auto value = decimalOf (text);
            if (! value)
                return refuse (juce::String (name) + " takes " + unit + ", 0 or more, not '" + excerptOf (text) + "'");
            *time = *value;
        }

    // Reached only when every option given passed its check.
    exitCode = ExitCode::success;
    return options;
}
} // namespace SimPortsCommandLine
