/*
 * Runs vorloctl's defaults, chart and normalize commands against good, missing, malformed and
 * out-of-range inputs and against unwritable outputs; each command writes one file, named by its
 * last word. A case table pins each exit code, the line printed on success, a byte-for-byte match
 * with a fixture, and that a failure writes nothing. Further tests check that a read-only output
 * is refused and left as it was, and that symbolic links, whether chained or dangling, are written
 * through and kept. Off Windows, a last test checks that a replaced file keeps its permission
 * bits.
 */
#include "vorloctl/Vorloctl.h"

#include "support/DocumentFiles.h"

#include <gmock/gmock.h>

#include <sstream>

#if ! JUCE_WINDOWS
 #include <sys/stat.h>
#endif

TEST (DocumentCommands, ExitCodesOfEachCommandForEachOutcome)
{
    ScratchFolder scratch;
    const auto settings = testDataFile ("default-settings.vorlo25").getFullPathName();
    // 5000 nested a elements that are never closed, which the tools must refuse rather than chart
    // or normalize.
    const auto hostile = scratch.write ("bomb.vorlo25", juce::String::repeatedString ("<a>", 5000)).getFullPathName();
    const auto missing = scratch.file ("missing.vorlo25").getFullPathName();
    // Mode 99, Chan 200 and Num 300 on item 48, none of which fits its parameter.
    const auto outOfRange =
        scratch.write ("odd.vorlo25", "<Settings><Items><Item ID=\"48\" Mode=\"99\" Chan=\"200\" Num=\"300\"/></Items></Settings>")
            .getFullPathName();
    // Well-formed XML whose root isn't Settings.
    const auto page = scratch.write ("page.vorlo25", "<html><body/></html>").getFullPathName();
    const auto out = [&scratch] (const char* name) { return scratch.file (name).getFullPathName(); };
    // Its folder doesn't exist, so no output can be written there.
    const auto unwritable = scratch.file ("no such folder").getChildFile ("out").getFullPathName();

    struct Case
    {
        const char* outcome;
        juce::StringArray words;
        int exitCode;
        const char* expectedOutput; // a fixture the output must equal, if any
        juce::String said {};       // on standard output, after a success
    };

    // Normalizing the default settings is expected to give the same bytes that defaults writes, so
    // both cases compare with one fixture.
    const Case cases[] = {
        { "defaults written",
          { "defaults", out ("d.vorlo25") },
          0,
          "default-settings.vorlo25",
          "Wrote the default values to " + out ("d.vorlo25") + ".\n" },
        { "chart written",
          { "chart", settings, out ("c.html") },
          0,
          "default-chart.html",
          "Wrote the chart of default-settings.vorlo25 to " + out ("c.html") + ".\n" },
        { "normalized",
          { "normalize", settings, out ("n.vorlo25") },
          0,
          "default-settings.vorlo25",
          "Wrote the settings of default-settings.vorlo25 to " + out ("n.vorlo25") + ".\n" },
        { "chart of a missing file", { "chart", missing, out ("c2.html") }, 1, nullptr },
        { "normalize a missing file", { "normalize", missing, out ("n2.vorlo25") }, 1, nullptr },
        { "defaults to an unwritable place", { "defaults", unwritable }, 1, nullptr },
        { "chart to an unwritable place", { "chart", settings, unwritable }, 1, nullptr },
        { "normalize to an unwritable place", { "normalize", settings, unwritable }, 1, nullptr },
        { "chart of a hostile file", { "chart", hostile, out ("c3.html") }, 1, nullptr },
        { "normalize a hostile file", { "normalize", hostile, out ("n3.vorlo25") }, 1, nullptr },
        { "chart of a value that fits no parameter", { "chart", outOfRange, out ("c4.html") }, 1, nullptr },
        { "normalize a value that fits no parameter", { "normalize", outOfRange, out ("n6.vorlo25") }, 1, nullptr },
        { "chart of a page", { "chart", page, out ("c5.html") }, 1, nullptr },
        { "normalize a page", { "normalize", page, out ("n7.vorlo25") }, 1, nullptr },
        { "defaults without OUT", { "defaults" }, 2, nullptr },
        { "chart without OUT", { "chart", settings }, 2, nullptr },
        { "normalize with one operand too many", { "normalize", settings, out ("n4"), out ("n5") }, 2, nullptr },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.outcome);
        std::ostringstream printed, err;
        ToolContext context { printed, err };

        EXPECT_EQ (runVorloctl (c.words, context), c.exitCode) << err.str();

        // The output is always taken as the last word; in the exit-2 cases that word may be an
        // input or the command itself, which is why the no-file check below runs only for exit 1.
        const auto output = juce::File (c.words[c.words.size() - 1]);
        // Each says what it wrote where, as read and send do, and nothing
        // on standard output when it failed.
        EXPECT_EQ (printed.str(), c.said.toStdString());
        if (c.exitCode == 0)
        {
            EXPECT_TRUE (err.str().empty());
            EXPECT_TRUE (sameFileContent (output, testDataFile (c.expectedOutput)));
        }
        else
        {
            // Every failure names its command first, as "vorloctl <command>: ".
            EXPECT_THAT (err.str(), ::testing::StartsWith ("vorloctl " + c.words[0].toStdString() + ": "));
            if (c.exitCode == 1)
            {
                // A failed run must leave no file, partial or new, at the output path.
                EXPECT_FALSE (output.exists()) << "nothing is written after a failure";
            }
        }
    }
}

TEST (DocumentCommands, AReadOnlyOutputIsRefusedAndKeptWhileALinkIsWrittenThroughAndStays)
{
    ScratchFolder scratch;
    const auto settings = testDataFile ("default-settings.vorlo25").getFullPathName();
    const juce::String kept ("kept as it was");

    // Each command gets its output path appended by run below, so the same checks hold for all
    // three.
    for (const auto& command :
         { juce::StringArray ("defaults"), juce::StringArray ("chart", settings), juce::StringArray ("normalize", settings) })
    {
        SCOPED_TRACE (command[0]);
        const auto fixture = testDataFile (command[0] == "chart" ? "default-chart.html" : "default-settings.vorlo25");
        std::ostringstream printed, err;
        ToolContext context { printed, err };
        // Clears err first, so each check sees only the message of its own run.
        const auto run = [&] (const juce::File& out)
        {
            err.str ({});
            auto words = command;
            words.add (out.getFullPathName());
            return runVorloctl (words, context);
        };

        // Read-only: even for the superuser, who could replace it through its folder.
        const auto readOnly = scratch.write (command[0] + "-read-only", kept);
        ASSERT_TRUE (readOnly.setReadOnly (true));
        EXPECT_EQ (run (readOnly), 1);
        EXPECT_EQ (err.str(),
                   "vorloctl " + command[0].toStdString() + ": " + readOnly.getFullPathName().toStdString()
                       + " was not written: it is read-only\n");
        EXPECT_EQ (readOnly.loadFileAsString(), kept);

        // A link, a link to a link, and a link to a file not there yet.
        const auto target = scratch.write (command[0] + "-target", kept);
        const auto link = scratch.file (command[0] + "-link");
        const auto linkToLink = scratch.file (command[0] + "-link-to-link");
        const auto newTarget = scratch.file (command[0] + "-new-target");
        const auto dangling = scratch.file (command[0] + "-dangling");
        ASSERT_TRUE (target.createSymbolicLink (link, false));
        ASSERT_TRUE (link.createSymbolicLink (linkToLink, false));
        ASSERT_TRUE (newTarget.createSymbolicLink (dangling, false));

        // Each out must stay a symbolic link while the file it finally reaches gets the fixture;
        // for dangling, that write creates newTarget.
        for (const auto& [out, reached] : { std::pair (link, target), std::pair (linkToLink, target), std::pair (dangling, newTarget) })
        {
            ASSERT_EQ (run (out), 0) << err.str();
            EXPECT_TRUE (out.isSymbolicLink()) << out.getFileName() << " was replaced by a file";
            EXPECT_TRUE (sameFileContent (reached, fixture)) << out.getFileName();
            // Resets the reached file, so the link-to-link run, which reaches the same target,
            // can't pass on the earlier write.
            ASSERT_TRUE (reached.replaceWithText (kept));
        }
    }
}

#if ! JUCE_WINDOWS
// Replacing an owner-only file must leave its mode bits at 0600.
TEST (DocumentCommands, AReplacedOutputKeepsWhoMayReadIt)
{
    ScratchFolder scratch;
    const auto out = scratch.write ("private.vorlo25", "old");
    ASSERT_EQ (chmod (out.getFullPathName().toRawUTF8(), 0600), 0);

    std::ostringstream printed, err;
    ToolContext context { printed, err };
    ASSERT_EQ (runVorloctl ({ "defaults", out.getFullPathName() }, context), 0) << err.str();

    struct stat info;
    ASSERT_EQ (stat (out.getFullPathName().toRawUTF8(), &info), 0);
    // 0777 masks away the file-type bits of st_mode, leaving only the permission bits.
    EXPECT_EQ (info.st_mode & 0777, 0600u);
}
#endif
