/*
 * Dispatches the command line to the tool's commands. runVorloctl handles help and --version
 * itself, looks a command up by name in the static list vorloctlCommands, parses the remaining
 * words against its spec, and runs it with the context's commandName set. Unknown names, parse
 * failures and undecodable arguments all end as usage errors on standard error.
 */
#include "vorloctl/Vorloctl.h"

#include "command-line/ParsedCommand.h"
#include "vorloctl/Commands.h"

namespace
{
const CommandSpec* findCommand (const juce::String& name)
{
    // Linear search by exact name; the pointer stays valid because the list is a function-level
    // static.
    for (const auto& command : vorloctlCommands())
        if (command.name == name)
            return &command;
    return nullptr;
}

int reportUnknown (ToolContext& context, const juce::String& what, const juce::String& word)
{
    juce::StringArray names;
    for (const auto& command : vorloctlCommands())
        names.add (command.name);
    // Only an unknown command gets a suggestion drawn from the command names; an unknown option
    // gets none.
    const auto suggestion = what == "command" ? suggestionFor (word, names) : juce::String();
    context.err << "vorloctl: unknown " << what << " '" << excerptOf (word) << "'" << (suggestion.isEmpty() ? "." : suggestion)
                << " Try 'vorloctl --help'." << std::endl;
    return ExitCode::usageError;
}

juce::String overview()
{
    juce::String text = "vorloctl: the command-line companion of the Velmora Vorlo MIDI Control Center.\n"
                        "\n"
                        "Usage: vorloctl COMMAND [options]\n"
                        "\n"
                        "Commands:\n";
    // Names are padded to the longest plus two. With 'catalogue' (9 letters) as the longest, each
    // summary starts 11 columns after the indent.
    int width = 0;
    for (const auto& command : vorloctlCommands())
        width = juce::jmax (width, command.name.length());
    for (const auto& command : vorloctlCommands())
        text << "  " << command.name.paddedRight (' ', width + 2) << command.summary << "\n";
    text << "\n"
            "'vorloctl help COMMAND' or 'vorloctl COMMAND --help' shows a command's options.\n"
            "Exit codes: 0 done, 1 failed (no keyboard, no answer, a bad file), 2 wrong command line.\n";
    return text;
}

int runHelp (const juce::StringArray& words, ToolContext& context)
{
    if (words.isEmpty())
    {
        context.out << overview();
        return ExitCode::success;
    }

    if (words.size() > 1)
        return reportUsageError (context, "help", "takes one command name, but was also given '" + excerptOf (words[1]) + "'");

    const auto* command = findCommand (words[0]);
    if (command == nullptr)
        return reportUnknown (context, "command", words[0]);
    context.out << command->helpText ("vorloctl");
    return ExitCode::success;
}
} // namespace

const std::vector<CommandSpec>& vorloctlCommands()
{
    static const std::vector<CommandSpec> commands {
        portsCommand(),    detectCommand(), readCommand(),      sendCommand(), padsCommand(),      flashCommand(),
        defaultsCommand(), chartCommand(),  normalizeCommand(), diffCommand(), catalogueCommand(), describeCommand(),
    };
    return commands;
}

int runVorloctl (const juce::StringArray& words, ToolContext& context)
{
    if (words.isEmpty())
    {
        // No words at all prints the overview on standard error as a usage error, unlike 'help',
        // which prints it on standard output with success.
        context.err << overview();
        return ExitCode::usageError;
    }

    const auto& first = words[0];
    auto rest = words;
    rest.remove (0);

    // Help words are matched before command lookup, so 'help' is never parsed as a command.
    if (first == "help" || first == "--help" || first == "-h")
        return runHelp (rest, context);

    if (first == "--version")
    {
        if (! rest.isEmpty())
            return reportUsageError (context, "--version", "takes no arguments");
        context.out << "vorloctl " << JUCE_STRINGIFY (VORLO_VERSION) << std::endl;
        return ExitCode::success;
    }

    const auto* command = findCommand (first);
    if (command == nullptr)
        return reportUnknown (context, first.startsWith ("-") ? "option" : "command", first);

    juce::String error;
    const auto parsed = ParsedCommand::parse (*command, rest, error);
    if (! parsed)
        return reportUsageError (context, command->name, error);

    if (parsed->wantsHelp())
    {
        context.out << command->helpText ("vorloctl");
        return ExitCode::success;
    }
    // Set only now, so the parse error and help above name the command explicitly rather than
    // through the context.
    context.commandName = command->name;
    return command->run (*parsed, context);
}

int runVorloctl (int argc, const char* const* argv, ToolContext& context)
{
    juce::String error;
    if (const auto words = commandLineWords (argc, argv, error))
        return runVorloctl (*words, context);

    // Worded for the command, as every other error is, when the command's
    // own name could be read.
    juce::String unused;
    // The retry decodes only argv[0] and the first argument, so a bad later argument still lets
    // the command be named.
    const auto first = commandLineWords (juce::jmin (argc, 2), argv, unused);
    const auto* command = first && ! first->isEmpty() ? findCommand ((*first)[0]) : nullptr;
    context.commandName = command != nullptr ? command->name : juce::String();
    printError (context, error + ". Nothing was done.");
    return ExitCode::usageError;
}
