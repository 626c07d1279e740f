/*
 * Builds vorloctl's chart command: writeChart loads the SETTINGS file onto a cache set to the
 * default values and writes the HTML MIDI chart of the result to OUT. A failed load returns
 * ExitCode::failed with nothing written; the write's report and exit code come from
 * DocumentFiles::reportWrite.
 */
#include "vorloctl/Commands.h"
#include "vorloctl/DocumentFiles.h"

#include "documents/MidiChart.h"

namespace
{
int writeChart (const ParsedCommand& command, ToolContext& context)
{
    const auto settings = DocumentFiles::argumentFile (command, 0);
    ValueCache cache;
    // Defaults first, so whatever the file leaves out keeps its default value.
    cache.applyDefaultValues();
    if (! DocumentFiles::load (cache, settings, "Nothing was written.", context))
        return ExitCode::failed;

    const auto out = DocumentFiles::argumentFile (command, 1);
    return DocumentFiles::reportWrite (MidiChart::save (cache, out), out, context, "the chart of " + settings.getFileName());
}
} // namespace

CommandSpec chartCommand()
{
    // Exactly two words, SETTINGS then OUT, read back by position in writeChart.
    return { { "chart",
               "SETTINGS OUT",
               2,
               2,
               {},
               "Writes the MIDI chart of a settings file.",
               "Loads SETTINGS onto the default values, as the editor does after \"Default Values\" then\n"
               "\"Load...\", and writes the HTML chart of the result to OUT." },
             writeChart };
}
