/*
 * Error reporting for commands: each function writes to the context's error stream, and two return
 * the exit code a command hands back.
 */
#include "vorloctl/ToolContext.h"

#include "command-line/ParsedCommand.h"

int reportUsageError (ToolContext& context, const juce::String& commandName, const juce::String& text)
{
    context.err << usageErrorText ("vorloctl " + commandName, text, "vorloctl help " + commandName) << std::endl;
    return ExitCode::usageError;
}

void printError (ToolContext& context, const juce::String& text)
{
    // An empty commandName leaves only 'vorloctl: '.
    context.err << "vorloctl" << (context.commandName.isNotEmpty() ? " " + context.commandName : juce::String()) << ": " << text
                << std::endl;
}

int reportFailure (ToolContext& context, const juce::String& text)
{
    printError (context, text);
    return ExitCode::failed;
}
