/*
 * Implements normalize. It loads the settings file named by the first argument onto a cache
 * holding the default values, then saves the cache to the second argument and reports the write.
 */
#include "vorloctl/Commands.h"
#include "vorloctl/DocumentFiles.h"

#include "documents/SettingsFile.h"

namespace
{
int normalize (const ParsedCommand& command, ToolContext& context)
{
    const auto in = DocumentFiles::argumentFile (command, 0);
    ValueCache cache;
    // Defaults come first, so whatever IN leaves out is saved with its default value.
    cache.applyDefaultValues();
    // A failed load returns before OUT is touched.
    if (! DocumentFiles::load (cache, in, "Nothing was written.", context))
        return ExitCode::failed;

    const auto out = DocumentFiles::argumentFile (command, 1);
    return DocumentFiles::reportWrite (SettingsFile::save (cache, out), out, context, "the settings of " + in.getFileName());
}
} // namespace

CommandSpec normalizeCommand()
{
    return { { "normalize",
               "IN OUT",
               2,
               2,
               {},
               "Rewrites a settings file as the editor saves it.",
               "Loads IN onto the default values, as the editor does after \"Default Values\" then \"Load...\",\n"
               "and saves the result to OUT: every control with a number, all twelve globals and eleven curves." },
             normalize };
}
