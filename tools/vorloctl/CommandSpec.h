#pragma once

#include "command-line/CommandLineSpec.h"

#include <functional>

class ParsedCommand;
struct ToolContext;

// One command of vorloctl: its command line and what runs it. A command is
// added to the tool by listing its spec in vorloctlCommands().
struct CommandSpec : CommandLineSpec
{
    std::function<int (const ParsedCommand&, ToolContext&)> run;
};

// Options shared by the commands that talk to the keyboard.
std::vector<OptionSpec> deviceOptions();
