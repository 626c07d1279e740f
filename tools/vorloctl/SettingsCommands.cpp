/*
 * Implements read and send, which move a whole settings file between the keyboard and disk. read
 * checks the target folder, reads every setting through a keyboard session, then saves the
 * manager's cache to the file. send checks --memory and the file, then loads the file onto the
 * defaults in the session manager's cache before looking for the keyboard. It sends everything
 * into the chosen memory and turns any problem in the send report into a failure.
 */
#include "vorloctl/Commands.h"
#include "vorloctl/DocumentFiles.h"
#include "vorloctl/KeyboardSession.h"

#include "documents/SettingsFile.h"
#include "documents/XmlFileWriter.h"

namespace
{
constexpr int firstMemory = 1;
constexpr int lastMemory = 8;

int readSettings (const ParsedCommand& command, ToolContext& context)
{
    // Before the keyboard is read in vain.
    const auto file = DocumentFiles::argumentFile (command, 0);
    if (const auto folder = XmlFileWriter::checkFolder (file); folder.failed())
        return DocumentFiles::reportWrite (folder, file, context);

    KeyboardSession session (command, context);
    // The save below is reached only after a successful read.
    if (! session.readSettings ("settings"))
        return ExitCode::failed;

    // reportWrite prints any problem itself; only whether it returned success matters here.
    if (DocumentFiles::reportWrite (SettingsFile::save (session.getManager().getCache(), file), file, context) != ExitCode::success)
        return ExitCode::failed;

    context.out << "Read the settings of " << session.describeKeyboard() << " into " << file.getFullPathName() << "." << std::endl;
    return ExitCode::success;
}

// The memory of --memory N, 1 to 8; nothing when it is none.
std::optional<int> memoryOf (const ParsedCommand& command)
{
    // Trimmed, so ' 3 ' is accepted.
    const auto text = command.valueOf ("--memory").trim();
    const int memory = text.getIntValue();
    // Only a single digit from 1 to 8 passes. '08' is refused by its length though its value is 8,
    // '9' and '0' by the range, and an empty value by the first test.
    if (text.isEmpty() || text.length() > 1 || ! text.containsOnly ("0123456789") || memory < firstMemory || memory > lastMemory)
        return std::nullopt;
    return memory;
}

int sendSettings (const ParsedCommand& command, ToolContext& context)
{
    const auto memory = memoryOf (command);
    // Checked before the file or the keyboard, so a bad memory is a usage error.
    if (! memory)
        return reportUsageError (context, "send",
                                 "--memory takes a memory from 1 to 8, not '" + excerptOf (command.valueOf ("--memory")) + "'");

    const auto file = DocumentFiles::argumentFile (command, 0);
    // A missing file ends the command here, before a session is built.
    if (! DocumentFiles::isThere (file, "Nothing was sent to the keyboard.", context))
        return ExitCode::failed;

    // The file onto the defaults, as "Default Values" then "Load..." in the
    // editor: what the file leaves out is the default.
    KeyboardSession session (command, context);
    auto& manager = session.getManager();
    manager.getCache().applyDefaultValues();
    // Loading happens before detection, so a file that can't be loaded fails without sending
    // anything.
    if (! DocumentFiles::reportLoad (SettingsFile::load (manager.getCache(), file), file, context))
        return ExitCode::failed;

    if (! session.detectVorlo ("settings"))
        return ExitCode::failed;

    session.showProgress ("Sending the settings and storing them into memory " + juce::String (*memory));
    // The memory number goes to the manager as given, 1 to 8.
    const auto report = manager.sendAllToKeyboard (*memory);
    session.endProgress();

    // The report words any problem in terms of the memory; empty text means there is no problem to
    // report.
    const auto problem = report.describeProblem (*memory);
    if (problem.isNotEmpty())
        return reportFailure (context, problem);

    context.out << "Sent " << file.getFileName() << " to " << session.describeKeyboard() << " and stored it in memory " << *memory << "."
                << std::endl;
    return ExitCode::success;
}
} // namespace

CommandSpec readCommand()
{
    return { { "read", "FILE", 1, 1, deviceOptions(), "Reads every setting from the keyboard into a settings file.",
               "Looks for the keyboard, reads its settings as the editor does after finding it, and saves\n"
               "them as the editor's \"Save...\" does. Exits with 1 when the keyboard is missing, stopped\n"
               "answering, or FILE could not be written; FILE is then left as it was." },
             readSettings };
}

CommandSpec sendCommand()
{
    return { { "send", "FILE", 1, 1,
               withOptions ({ { "--memory", "N", "The keyboard memory (1 to 8) to store the settings into.", true } }, deviceOptions()),
               "Sends a settings file to the keyboard and stores it into one of its memories.",
               "Loads FILE onto the default values, as the editor does after \"Default Values\" then \"Load...\",\n"
               "then sends every setting and stores them into memory N, as \"Send to Keyboard\" does.\n"
               "Exits with 1 when FILE can't be loaded (nothing is sent), the keyboard is missing, or a\n"
               "setting did not reach it: the send then stops, stores nothing and says how many of the\n"
               "settings reached the keyboard." },
             sendSettings };
}
