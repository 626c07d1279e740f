#pragma once

#include "command-line/ParsedCommand.h"
#include "vorloctl/ToolContext.h"

#include "link/ValueCache.h"

// What the commands that read and write files share: the reading and
// writing of files with the editor's own code, failures told on standard
// error in the same words by every command.
namespace DocumentFiles
{
// The command's argument at index, a file relative to the working folder.
juce::File argumentFile (const ParsedCommand& command, int index);

// Whether the file a command reads is there; when it is not, says so and
// what was therefore not done ("Nothing was written.").
bool isThere (const juce::File& file, const juce::String& nothingDone, ToolContext& context);

// Loads the settings file onto the cache; false, after telling why, when it
// is not there (with nothingDone) or was refused.
bool load (ValueCache& cache, const juce::File& file, const juce::String& nothingDone, ToolContext& context);

// Whether a load went well; tells why when it did not.
bool reportLoad (const juce::Result& result, const juce::File& file, ToolContext& context);

// The exit code of a write, after telling why it failed. With what, a
// write that went well says on standard output what it wrote where.
int reportWrite (const juce::Result& result, const juce::File& file, ToolContext& context, const juce::String& what = {});
} // namespace DocumentFiles
