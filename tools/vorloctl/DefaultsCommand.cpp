/*
 * Builds vorloctl's defaults command: writeDefaults fills a new cache with the default values and
 * saves it as a settings file at OUT, its one argument. No file is read; the report and exit code
 * come from DocumentFiles::reportWrite.
 */
#include "vorloctl/Commands.h"
#include "vorloctl/DocumentFiles.h"

#include "documents/SettingsFile.h"

namespace
{
int writeDefaults (const ParsedCommand& command, ToolContext& context)
{
    ValueCache cache;
    cache.applyDefaultValues();

    const auto out = DocumentFiles::argumentFile (command, 0);
    return DocumentFiles::reportWrite (SettingsFile::save (cache, out), out, context, "the default values");
}
} // namespace

CommandSpec defaultsCommand()
{
    // One word exactly, OUT, taken at position 0.
    return { { "defaults",
               "OUT",
               1,
               1,
               {},
               "Writes the settings file of the editor's \"Default Values\".",
               "OUT gets the default assignment of every control, global channel 1, absolute knobs, fast knob\n"
               "acceleration and linear velocity curves." },
             writeDefaults };
}
