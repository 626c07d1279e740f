/*
 * Runs the command-line tool end to end against a simulated keyboard on virtual MIDI ports. It
 * checks the exit codes, what the tool writes to standard output and standard error, what the
 * keyboard received and which files exist afterwards. The Vorloctl fixture takes the ports, the
 * keyboard model and the log of messages sent to it from KeyboardRig, and adds run, which passes
 * words to the tool along with two string streams. Usage mistakes exit with 2 and failures while
 * working exit with 1. Tests of mistakes wait for the ports to fall idle before checking that
 * nothing reached the keyboard.
 */
#include "support/VorloctlRun.h"

#include "documents/SettingsFile.h"
#include "support/DocumentFiles.h"
#include "support/KeyboardRig.h"
#include "support/Midi.h"

#include <gmock/gmock.h>

#include <sstream>

using ::testing::HasSubstr;

// vorloctl as a user runs it, against a simulated keyboard on virtual ports,
// the only device there, with what it writes on each stream.
class Vorloctl : public KeyboardRig
{
protected:
    // Words start at the command: the program name is not among them, unlike the argv that the
    // non-UTF-8 test passes to runVorloctl directly.
    int run (const juce::StringArray& words) { return runVorloctlOn (ports, words, out, err); }

    std::ostringstream out, err;
};

TEST_F (Vorloctl, BadCommandLinesAreUsageErrorsOnStandardErrorAndReachNoKeyboard)
{
    // Each case gives the words, the exit code and a text the error stream must contain. Usage
    // mistakes give 2. Hex that parses but is no message ('F0 00 2F') and an output folder that
    // does not exist give 1. In 'read - -- --trace', '--' ends the options, so '--trace' counts as
    // a second argument.
    const std::tuple<juce::StringArray, int, const char*> cases[] = {
        { {}, 2, "Usage: vorloctl COMMAND [options]" },
        { { "frobnicate" }, 2, "vorloctl: unknown command 'frobnicate'. Try 'vorloctl --help'.\n" },
        { { "--bogus" }, 2, "vorloctl: unknown option '--bogus'. Try 'vorloctl --help'.\n" },
        { { "detcet" }, 2, "vorloctl: unknown command 'detcet'. Did you mean 'detect'? Try 'vorloctl --help'.\n" },
        { { "help", "normalise" }, 2, "vorloctl: unknown command 'normalise'. Did you mean 'normalize'? Try 'vorloctl --help'.\n" },
        { { "pads", "--st=64" }, 2, "vorloctl pads: unknown option '--st=64'. Did you mean '--set'? Try 'vorloctl help pads'.\n" },
        { { "read", "-", "--", "--trace" },
          2,
          "vorloctl read: takes at most 1 argument, but was also given '--trace'. Try 'vorloctl help read'.\n" },
        { { "detect", "--simulted" },
          2,
          "vorloctl detect: unknown option '--simulted'. Did you mean '--simulated'? Try 'vorloctl help detect'.\n" },
        { { "describe", "--om33", "F0", "F7" },
          2,
          "vorloctl describe: unknown option '--om33'. Did you mean '--om32'? Try 'vorloctl help describe'.\n" },
        { { "catalogue", "extra" }, 2, "vorloctl catalogue: takes no arguments, but was given 'extra'. Try 'vorloctl help catalogue'.\n" },
        { { "detect", "now" }, 2, "vorloctl detect: takes no arguments, but was given 'now'. Try 'vorloctl help detect'.\n" },
        { { "detect", "--json=yes" }, 2, "vorloctl detect: --json takes no value. Try 'vorloctl help detect'.\n" },
        { { "pads", "--set" }, 2, "vorloctl pads: --set needs its G1,...,G8. Try 'vorloctl help pads'.\n" },
        { { "flash" }, 2, "vorloctl flash: needs FILE. Try 'vorloctl help flash'.\n" },
        { { "flash", "a.bin", "b.bin" },
          2,
          "vorloctl flash: takes at most 1 argument, but was also given 'b.bin'. Try 'vorloctl help flash'.\n" },
        { { "help", "nope" }, 2, "vorloctl: unknown command 'nope'. Try 'vorloctl --help'.\n" },
        { { "describe" }, 2, "vorloctl describe: needs HEX-BYTES... Try 'vorloctl help describe'.\n" },
        { { "describe", "F0", "00", "2F" }, 1, "vorloctl describe: a SysEx message must end with F7.\n" },
        { { "send", "a.vorlo25", "--memory", "9" },
          2,
          "vorloctl send: --memory takes a memory from 1 to 8, not '9'. Try 'vorloctl help send'.\n" },
        { { "send", "a.vorlo25", "--memory=0" },
          2,
          "vorloctl send: --memory takes a memory from 1 to 8, not '0'. Try 'vorloctl help send'.\n" },
        { { "send", "a.vorlo25", "--memory", "5x" },
          2,
          "vorloctl send: --memory takes a memory from 1 to 8, not '5x'. Try 'vorloctl help send'.\n" },
        { { "send", "a.vorlo25" }, 2, "vorloctl send: needs --memory N, the keyboard memory (1 to 8) to store the settings into." },
        { { "send", "a.vorlo25", "--memory" }, 2, "vorloctl send: --memory needs its N. Try 'vorloctl help send'.\n" },
        { { "send", "a.vorlo25", "--memory=5", "--memory", "9" },
          2,
          "vorloctl send: --memory takes a memory from 1 to 8, not '9'. Try 'vorloctl help send'.\n" },
        { { "read" }, 2, "vorloctl read: needs FILE. Try 'vorloctl help read'.\n" },
        { { "read", "a.vorlo25", "b.vorlo25" },
          2,
          "vorloctl read: takes at most 1 argument, but was also given 'b.vorlo25'. Try 'vorloctl help read'.\n" },
        // Worded as every command words a file it could not write there.
        { { "read", "/no/such/folder/a.vorlo25" },
          1,
          "vorloctl read: /no/such/folder/a.vorlo25 was not written: the folder \"/no/such/folder\" does not exist\n" },
    };

    for (const auto& [words, exitCode, message] : cases)
    {
        const auto line = words.joinIntoString (" ");
        EXPECT_EQ (run (words), exitCode) << line;
        // HasSubstr rather than equality, since the case with no words prints the whole usage text
        // and is matched only by its first line.
        EXPECT_THAT (err.str(), HasSubstr (message)) << line;
        EXPECT_EQ (out.str(), "") << line;
    }
    // Waiting until the ports are idle lets any message still in flight arrive before the log is
    // read, so an empty log means nothing was sent.
    ASSERT_TRUE (ports.waitUntilIdle());
    EXPECT_TRUE (sentToKeyboard().empty());
}

TEST_F (Vorloctl, AMissingFileIsWordedAlikeByEveryCommandAndReachesNoKeyboard)
{
    const juce::String missing = "/no/such/file.vorlo25";
    // Each command that reads a file words a missing one the same way and ends by saying what it
    // did not do. The expected text is built from the command name, so a new case needs only its
    // words and that ending.
    const std::pair<juce::StringArray, const char*> cases[] = {
        { { "send", missing, "--memory", "5" }, "Nothing was sent to the keyboard." },
        { { "flash", missing, "--yes" }, "Nothing was sent to the keyboard." },
        { { "chart", missing, "/tmp/chart.html" }, "Nothing was written." },
        { { "normalize", missing, "/tmp/normal.vorlo25" }, "Nothing was written." },
        { { "diff", missing, testDataFile ("default-settings.vorlo25").getFullPathName() }, "Nothing was compared." },
        { { "diff", "--keyboard", missing }, "Nothing was compared." },
    };

    for (const auto& [words, nothingDone] : cases)
    {
        const auto line = words.joinIntoString (" ");
        EXPECT_EQ (run (words), 1) << line;
        EXPECT_EQ (err.str(), ("vorloctl " + words[0] + ": " + missing + " can't be found. " + nothingDone + "\n").toStdString()) << line;
        EXPECT_EQ (out.str(), "") << line;
    }
    ASSERT_TRUE (ports.waitUntilIdle());
    EXPECT_TRUE (sentToKeyboard().empty());
}

TEST_F (Vorloctl, AnArgumentThatIsNotUtf8IsAUsageErrorOfTheCommandItWasGivenTo)
{
    const struct
    {
        std::vector<const char*> argv;
        const char* error;
    } cases[] = {
        { { "vorloctl", "describe", "F0 \xE4 F7" },
          "vorloctl describe: argument 2, 'F0 \\xE4 F7', is not UTF-8 text. Nothing was done.\n" },
        { { "vorloctl", "send", "a.vorlo25", "--memory", "\xB5" },
          "vorloctl send: argument 4, '\\xB5', is not UTF-8 text. Nothing was done.\n" },
        // No command to name: the name itself is not text, or names none.
        { { "vorloctl", "d\xE9tect" }, "vorloctl: argument 1, 'd\\xE9tect', is not UTF-8 text. Nothing was done.\n" },
        { { "vorloctl", "frobnicate", "\xE4" }, "vorloctl: argument 2, '\\xE4', is not UTF-8 text. Nothing was done.\n" },
    };

    // runVorloctl is called with raw argv here, since these byte strings are not UTF-8 and are
    // passed as the bytes they are.
    for (const auto& c : cases)
    {
        std::ostringstream printed, errors;
        // The context carries the two streams, and the line after it gives the tool the fixture's
        // ports.
        ToolContext context { printed, errors };
        context.ports = &ports;
        EXPECT_EQ (runVorloctl ((int) c.argv.size(), c.argv.data(), context), 2) << c.error;
        // When the command is known, its name prefixes the error; when the name is not text or
        // names no command, only the program name does.
        EXPECT_EQ (errors.str(), c.error);
        EXPECT_EQ (printed.str(), "");
    }
}

TEST_F (Vorloctl, ACommandsHelpIsTheSameAskedEitherWayAndListsItsOptions)
{
    // Each command's help must read the same whether asked as 'help COMMAND' or as 'COMMAND
    // --help', start with its usage line and list --help.
    for (const juce::String command :
         { "ports", "detect", "read", "send", "pads", "flash", "defaults", "chart", "normalize", "diff", "catalogue", "describe" })
    {
        ASSERT_EQ (run ({ "help", command }), 0) << command;
        const auto help = out.str();
        EXPECT_THAT (help, ::testing::StartsWith ("Usage: vorloctl " + command.toStdString())) << command;
        EXPECT_THAT (help, HasSubstr ("  --help")) << command;

        ASSERT_EQ (run ({ command, "--help" }), 0) << command;
        EXPECT_EQ (out.str(), help) << command;
        EXPECT_EQ (err.str(), "") << command;
    }

    // An option a command cannot do without is shown as such.
    ASSERT_EQ (run ({ "help", "send" }), 0);
    // --memory appears without brackets, as send cannot run without it.
    EXPECT_THAT (out.str(), ::testing::StartsWith ("Usage: vorloctl send FILE --memory N [--simulated] [--trace]\n"));

    ASSERT_EQ (run ({ "help", "detect" }), 0);
    EXPECT_THAT (out.str(), HasSubstr ("--simulated"));
    EXPECT_THAT (out.str(), HasSubstr ("--trace"));
    EXPECT_THAT (out.str(), HasSubstr ("--json"));

    // Asking for help never looks for the keyboard.
    ASSERT_TRUE (ports.waitUntilIdle());
    EXPECT_TRUE (sentToKeyboard().empty());
}

TEST_F (Vorloctl, DetectPrintsTheModelAndFirmwareRevisionOrOneJsonObject)
{
    keyboard.setFirmwareRevision ({ 1, 0, 4, 0 });

    ASSERT_EQ (run ({ "detect" }), 0) << err.str();
    EXPECT_EQ (out.str(),
               "Found the keyboard: Vorlo, device code 0x0400, firmware revision 1.0.4.0\n"
               "  input:  Velmora Vorlo\n"
               "  output: Velmora Vorlo\n");
    EXPECT_EQ (err.str(), ""); // not a terminal: no progress

    ASSERT_EQ (run ({ "detect", "--json" }), 0) << err.str();
    // The JSON output is parsed, so the test checks the fields and not the spacing.
    const auto found = juce::JSON::parse (juce::String (out.str()));
    EXPECT_EQ (found["model"].toString(), "Vorlo");
    EXPECT_EQ (found["deviceCode"].toString(), "0x0400");
    EXPECT_EQ (found["firmwareRevision"].toString(), "1.0.4.0");
    EXPECT_EQ (found["output"].toString(), "Velmora Vorlo");
}

TEST_F (Vorloctl, ASilentKeyboardEndsDetectionWithAClearErrorInsteadOfAHang)
{
    // A silent keyboard answers nothing, so detection has to end by timing out.
    keyboard.setSilent (true);

    const auto startMs = juce::Time::getMillisecondCounter();
    // The elapsed time is printed but not asserted, so the test only checks that detection ends
    // with this error.
    EXPECT_EQ (run ({ "detect" }), 1);
    EXPECT_EQ (err.str(), "vorloctl detect: No keyboard answered. Make sure it is connected and switched on.\n");
    EXPECT_EQ (out.str(), "");
    // Two passes over the one output, 2 s each.
    std::cout << "silent keyboard: detect gave up after " << juce::Time::getMillisecondCounter() - startMs << " ms" << std::endl;
}

TEST_F (Vorloctl, TraceShowsTheIdentityRequestAndReplyOnStandardErrorOnly)
{
    keyboard.setFirmwareRevision ({ 1, 0, 4, 0 });

    // --trace writes each message to standard error with its direction, port name, bytes and a
    // description, while the found keyboard is still reported on standard output.
    ASSERT_EQ (run ({ "detect", "--trace" }), 0) << err.str();
    EXPECT_THAT (out.str(), ::testing::StartsWith ("Found the keyboard: Vorlo"));

    const auto trace = err.str();
    // '->' marks what was sent and '<-' what came back; the middle bytes of the reply are left to
    // '.*'.
    EXPECT_THAT (trace, ::testing::ContainsRegex (" ms  -> Velmora Vorlo  F0 7E 7F 06 01 F7  .*Universal identity request\n"));
    EXPECT_THAT (trace,
                 ::testing::ContainsRegex (" ms  <- Velmora Vorlo  F0 7E .* F7  .*Identity reply: Vorlo, device code 0x0400, "
                                           "firmware revision 1\\.0\\.4\\.0\n"));
}

TEST_F (Vorloctl, PortsListsTheInputsAndOutputs)
{
    // A second output shows that every output is listed, in order, while the inputs stay at the
    // keyboard's one.
    ports.addOutput ("Virtual Synth");

    ASSERT_EQ (run ({ "ports" }), 0);
    EXPECT_EQ (out.str(), "MIDI inputs:\n  Velmora Vorlo\nMIDI outputs:\n  Velmora Vorlo\n  Virtual Synth\n");

    ASSERT_EQ (run ({ "ports", "--json" }), 0);
    const auto found = juce::JSON::parse (juce::String (out.str()));
    EXPECT_EQ (found["outputs"][1].toString(), "Virtual Synth");
    EXPECT_EQ (found["inputs"].size(), 1);
}

TEST_F (Vorloctl, DescribeAddsTheCatalogueNameAndFieldsInEitherDialect)
{
    // The first line echoes the bytes with a trailing space, followed by the catalogue line and
    // the field line.
    ASSERT_EQ (run ({ "describe", "F0 00 2F 19 7F 42 02 00 40 06 05 F7" }), 0) << err.str();
    EXPECT_EQ (out.str(), "F0 00 2F 19 7F 42 02 00 40 06 05 F7 \nOM32 SYSEX : Midi channel response 5\nMidiChannelSet: channel 5\n");

    // --om32 reads the other dialect, given here as a single 0x run, and ends in the same channel
    // field.
    ASSERT_EQ (run ({ "describe", "--om32", "0xF0002F1902030305F7" }), 0) << err.str();
    EXPECT_THAT (out.str(), ::testing::EndsWith ("\nMidiChannelSet: channel 5\n"));

    // Arguments are text: a non-ASCII one comes back as it was given.
    EXPECT_EQ (run ({ "describe", juce::String::fromUTF8 ("F0 \xc3\xa4 F7") }), 1);
    // The non-ASCII word is quoted back in UTF-8 as it was given, and the exit code is 1, not a
    // usage error.
    EXPECT_EQ (err.str(), "vorloctl describe: '\xc3\xa4' is not a hex byte.\n");
}

namespace
{
// The keyboard's settings after a musician's evening with it.
void editOnTheKeyboard (KeyboardModel& k)
{
    k.working.controls[0x30][3] = 21; // knob 1 on CC 21
    k.working.controls[0x70][2] = 9;  // pad 1 on channel 10
    // These edits are made to the working settings, which read copies into a file and send stores
    // into a memory in the tests below.
    k.working.controls[0x01][5] = 100;
    k.working.globals[6] = 4;
    k.working.curves[1] = 2;
    k.working.curves[4] = 1;
}

// Whether the cache holds the settings, control by control, and the global
// channel, knob mode, octave shift and the three curves the editor reads.
::testing::AssertionResult cacheHolds (const ValueCache& cache, const KeyboardModel::Settings& settings)
{
    // Every control in the settings is compared on parameters 1 to 6, and the first mismatch is
    // reported with both values.
    for (const auto& [id, setting] : settings.controls)
        for (int parameter = 1; parameter <= 6; ++parameter)
            if (cache.getItemParam (parameter, id) != setting[(size_t) parameter])
                return ::testing::AssertionFailure() << "control " << id << " parameter " << parameter << ": "
                                                     << cache.getItemParam (parameter, id) << " instead of " << setting[(size_t) parameter];
    // Only these globals and curves are compared, so others may differ without failing.
    for (const int global : { 2, 3, 6 })
        if (cache.getGlobal (global) != settings.globals[(size_t) global])
            return ::testing::AssertionFailure() << "global " << global;
    for (const int curve : { 1, 3, 4 })
        if (cache.getCurve (curve) != settings.curves[(size_t) curve])
            return ::testing::AssertionFailure() << "curve " << curve;
    return ::testing::AssertionSuccess();
}
} // namespace

TEST_F (Vorloctl, ReadWritesAFileEqualToTheKeyboardsWorkingState)
{
    ScratchFolder scratch;
    const auto file = scratch.file ("evening.vorlo25");
    // change applies the edit to the simulated keyboard's model; inspect, further down, reads a
    // value out of it.
    keyboard.change (editOnTheKeyboard);

    ASSERT_EQ (run ({ "read", file.getFullPathName() }), 0) << err.str();
    EXPECT_THAT (out.str(), HasSubstr ("Read the settings of Velmora Vorlo: Vorlo"));
    EXPECT_EQ (err.str(), "");

    ValueCache fromFile;
    ASSERT_TRUE (SettingsFile::load (fromFile, file).wasOk());
    // The file is loaded back into a fresh cache and compared with the keyboard's working state at
    // the time of the check.
    EXPECT_TRUE (cacheHolds (fromFile, keyboard.inspect ([] (const KeyboardModel& k) { return k.working; })));
}

TEST_F (Vorloctl, SendLeavesTheMemoryEqualToTheFile)
{
    ScratchFolder scratch;
    const auto file = scratch.file ("evening.vorlo25");
    keyboard.change (editOnTheKeyboard);
    ASSERT_EQ (run ({ "read", file.getFullPathName() }), 0) << err.str();
    const auto evening = keyboard.inspect ([] (const KeyboardModel& k) { return k.working; });

    // Back to the factory state, then the file into memory 5.
    keyboard.change ([] (KeyboardModel& k) { k = KeyboardModel(); });
    // The whole model was reset first, so memory 5 can only hold the evening's settings if send
    // put them there. The reset model reports firmware revision 1.0.3.0.
    ASSERT_EQ (run ({ "send", file.getFullPathName(), "--memory", "5" }), 0) << err.str();
    EXPECT_EQ (out.str(),
               "Sent evening.vorlo25 to Velmora Vorlo: Vorlo, device code 0x0400, firmware revision 1.0.3.0 and stored it in memory 5.\n");

    // Waiting until the ports are idle means the last message sent has been handled before the
    // memory is read.
    ASSERT_TRUE (ports.waitUntilIdle());
    const auto memory5 = keyboard.inspect ([] (const KeyboardModel& k) { return k.memories[5]; });
    ASSERT_TRUE (memory5.has_value());
    EXPECT_TRUE (*memory5 == evening);

    ValueCache fromFile;
    ASSERT_TRUE (SettingsFile::load (fromFile, file).wasOk());
    EXPECT_TRUE (cacheHolds (fromFile, *memory5));
    // Only the memory named is written; memory 4 stays empty.
    EXPECT_FALSE (keyboard.inspect ([] (const KeyboardModel& k) { return k.memories[4].has_value(); }));
}

TEST_F (Vorloctl, ASendCutShortSaysHowMuchOfTheSetReachedTheKeyboardAndThatNothingWasStored)
{
    // Every one of the 220 values of the defaults is in the file; the cable
    // comes out some way into the send.
    const auto file = testDataFile ("default-settings.vorlo25");
    // Messages received before this send are skipped when counting below.
    const auto before = keyboard.getReceivedMessages().size();
    // The simulated cable comes out after the keyboard has received 60 messages.
    keyboard.unplugAfterReceiving (60);

    EXPECT_EQ (run ({ "send", file.getFullPathName(), "--memory", "2" }), 1);
    EXPECT_EQ (out.str(), "");
    EXPECT_THAT (err.str(),
                 ::testing::MatchesRegex ("vorloctl send: Sending to the keyboard failed: only [0-9]+ of 220 settings reached it, "
                                          "and nothing was stored into memory 2\\. Check that the keyboard is connected, "
                                          "then send again\\.\n"));

    // At least what the keyboard got counts; with real pacing, a value the
    // port took just before the cable came out may count too.
    const auto received = keyboard.getReceivedMessages();
    // Counts the parameter responses received since the send began, which is the lower bound for
    // the number the error reports.
    const auto valuesReceived = std::count_if (received.begin() + (std::ptrdiff_t) before, received.end(),
                                               [] (const juce::MidiMessage& m) { return OrvaneMidiMessage49 (m).isParameterResponse(); });
    // The number after 'only ' in the error must be at least that count.
    EXPECT_GE (juce::String (err.str()).fromFirstOccurrenceOf ("only ", false, false).getIntValue(), valuesReceived);
    // A cut-short send stores nothing, so memory 2 stays empty.
    EXPECT_FALSE (keyboard.inspect ([] (const KeyboardModel& k) { return k.memories[2].has_value(); }));
}

TEST_F (Vorloctl, AKeyboardThatFallsSilentDuringTheReadFailsClearlyAndWritesNothing)
{
    ScratchFolder scratch;
    const auto file = scratch.file ("half.vorlo25");
    // The simulated keyboard is unplugged, and a scripted device under the same port name replies
    // with the fixed bytes below and nothing else. The read gets through detection, sends its
    // first settings request and then hears nothing more.
    keyboard.unplug();
    ScriptedDevice identityOnly (ports, "Velmora Vorlo",
                                 midiBytes ({ 0xF0, 0x7E, 0x00, 0x06, 0x02, 0x00, 0x2F, 0x19, 0x02, 0x00, 0x04, 0x00, 1, 0, 3, 0, 0xF7 }));

    EXPECT_EQ (run ({ "read", file.getFullPathName() }), 1);
    EXPECT_EQ (
        err.str(),
        "vorloctl read: The keyboard stopped answering while its settings were read (1 of 12 requests sent). Nothing was written.\n");
    EXPECT_EQ (out.str(), "");
    // A failed read leaves no partial file behind.
    EXPECT_FALSE (file.exists());
}

// A file's global channel or curve beyond what the editor's box offers is
// refused by every command that reads a file, as the editor refuses it, and
// nothing of it reaches the keyboard.
TEST_F (Vorloctl, AGlobalOrCurveBeyondItsBoxRefusesTheFileInEveryCommand)
{
    // Each odd file holds one out-of-range value in an otherwise empty settings document: a global
    // channel of 20, or a curve value of 9.
    ScratchFolder scratch;
    const auto good = testDataFile ("default-settings.vorlo25").getFullPathName();
    const struct
    {
        const char* section;
        int index, value;
        const char* named;
    } files[] = {
        { "Globals", 6, 20, "the global channel 20 is not a channel" },
        { "Curves", 4, 9, "the knob acceleration 9 is not one of its items" },
    };

    for (const auto& f : files)
    {
        const auto odd = scratch
                             .write ("odd.vorlo25",
                                     juce::String ("<Settings><") + f.section + "><Param ID=\"" + juce::String (f.index) + "\" Value=\""
                                         + juce::String (f.value) + "\"/></" + f.section + "></Settings>")
                             .getFullPathName();
        // Every command that reads a settings file is run on the odd file; diff gets it second,
        // after a good one.
        const juce::StringArray commands[] = {
            { "normalize", odd, scratch.file ("n.vorlo25").getFullPathName() },
            { "chart", odd, scratch.file ("c.html").getFullPathName() },
            { "diff", good, odd },
            { "send", odd, "--memory", "4" },
        };
        for (const auto& words : commands)
        {
            SCOPED_TRACE (words.joinIntoString (" ") + " with " + f.named);
            // Cleared so that a message from an earlier command cannot satisfy the checks for this
            // one.
            err.str ({});
            EXPECT_EQ (run (words), 1);
            EXPECT_THAT (err.str(), HasSubstr ("vorloctl " + words[0].toStdString() + ": "));
            EXPECT_THAT (err.str(), HasSubstr (f.named));
        }
    }

    // Afterwards neither output file exists, and memory 4, the one send named, is still empty.
    ASSERT_TRUE (ports.waitUntilIdle());
    EXPECT_FALSE (keyboard.inspect ([] (const KeyboardModel& k) { return k.memories[4].has_value(); }));
    EXPECT_FALSE (scratch.file ("n.vorlo25").exists());
    EXPECT_FALSE (scratch.file ("c.html").exists());
}
