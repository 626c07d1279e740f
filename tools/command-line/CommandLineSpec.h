#pragma once

#include "JuceIncludes.h"

#include <vector>

// An option of a command line: a flag, or with valueName an option that
// takes a value ("--memory N" or "--memory=N").
struct OptionSpec
{
    juce::String name;
    juce::String valueName;
    juce::String help;
    bool required = false; // the help shows it without brackets, and the parser insists on it

    // "--memory N", "--json".
    juce::String label() const;
};

// What a program, or one command of it, takes on its command line, and the
// help that says so. The tools read their command lines against one of these
// with ParsedCommand, so that they take options and word their mistakes alike.
struct CommandLineSpec
{
    juce::String name;      // a command's name ("read"); empty for a program that has no commands
    juce::String arguments; // as the help shows them: "FILE", "HEX-BYTES..."
    int minArguments = 0;
    int maxArguments = 0;
    std::vector<OptionSpec> options;
    juce::String summary;     // one line, in a list of commands
    juce::String description; // the longer help

    // "vorloctl send FILE --memory N [--simulated] [--trace]", for program "vorloctl".
    juce::String synopsis (const juce::String& program) const;
    // The synopsis, the summary, the description and one line per option.
    juce::String helpText (const juce::String& program) const;
};

// Options plus more, for a command's option list.
std::vector<OptionSpec> withOptions (std::vector<OptionSpec> options, const std::vector<OptionSpec>& more);
