/*
 * Helpers shared by the commands that read and write settings files. argumentFile resolves a
 * command argument against the working folder. load first checks with isThere that the file
 * exists, then loads it with SettingsFile::load and passes the result to reportLoad. reportWrite
 * turns a write's result into an exit code. Failures are reported as errors naming the file's full
 * path.
 */
#include "vorloctl/DocumentFiles.h"

#include "documents/SettingsFile.h"

namespace DocumentFiles
{
juce::File argumentFile (const ParsedCommand& command, int index)
{
    // getChildFile returns an absolute argument unchanged and resolves a relative one against the
    // working folder.
    return juce::File::getCurrentWorkingDirectory().getChildFile (command.getArguments()[index]);
}

bool isThere (const juce::File& file, const juce::String& nothingDone, ToolContext& context)
{
    // A folder is there: the reader says what is wrong with it.
    if (file.exists())
        return true;
    printError (context, file.getFullPathName() + " can't be found. " + nothingDone);
    return false;
}

bool load (ValueCache& cache, const juce::File& file, const juce::String& nothingDone, ToolContext& context)
{
    // The && short-circuits, so a missing file never reaches SettingsFile::load and only one error
    // line is printed.
    return isThere (file, nothingDone, context) && reportLoad (SettingsFile::load (cache, file), file, context);
}

bool reportLoad (const juce::Result& result, const juce::File& file, ToolContext& context)
{
    if (result.failed())
        printError (context, file.getFullPathName() + " was not loaded: " + result.getErrorMessage());
    return result.wasOk();
}

int reportWrite (const juce::Result& result, const juce::File& file, ToolContext& context, const juce::String& what)
{
    if (result.failed())
        return reportFailure (context, file.getFullPathName() + " was not written: " + result.getErrorMessage());

    // When what is empty, a successful write prints nothing.
    if (what.isNotEmpty())
        context.out << "Wrote " << what << " to " << file.getFullPathName() << "." << std::endl;
    return ExitCode::success;
}
} // namespace DocumentFiles
