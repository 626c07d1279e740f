#pragma once

#include "vorloctl/CommandSpec.h"
#include "vorloctl/ToolContext.h"

// Every command of the tool, in the order the help lists them.
const std::vector<CommandSpec>& vorloctlCommands();

// Runs the tool on the words after its name ("detect", "--simulated"): a
// command, "help [COMMAND]", "--help" or "--version". Returns the exit code.
int runVorloctl (const juce::StringArray& words, ToolContext& context);

// The same from the command line as the program is given it, argv[0] being
// its own name. An argument that is not UTF-8 text is a usage error.
int runVorloctl (int argc, const char* const* argv, ToolContext& context);
