/*
 * Checks EditorZoom, which holds the editor's size as one of five percentages from 100 to 200 in
 * steps of 25. The static functions come first: stepping, keys, command-line arguments, the
 * desktop's scale and the panel's scale. The EditorZoomSettings fixture then gives each test a
 * settings path in a scratch folder. It checks what an EditorZoom reads when it is made, what
 * choose writes, and what useForThisRun leaves alone.
 */
#include "app/EditorZoom.h"
#include "support/DocumentFiles.h"

#include <gmock/gmock.h>

#include <cmath>
#include <cstdlib>

using ::testing::HasSubstr;

TEST (EditorZoom, StepsThroughTheSizesAndStaysAtTheEnds)
{
    struct Step
    {
        int from, larger, smaller;
    };
    // Each row holds a size and the sizes one step up and one step down. 200 has no larger size
    // and 100 no smaller, so each stays where it is.
    const Step steps[] = { { 100, 125, 100 }, { 125, 150, 100 }, { 150, 175, 125 }, { 175, 200, 150 }, { 200, 200, 175 } };
    for (const auto& s : steps)
    {
        SCOPED_TRACE (s.from);
        EXPECT_EQ (EditorZoom::larger (s.from), s.larger);
        EXPECT_EQ (EditorZoom::smaller (s.from), s.smaller);
    }
}

TEST (EditorZoom, CtrlEqualsAndPlusEnlargeCtrlMinusShrinksCtrlZeroGoesBackTo100)
{
    const auto command = juce::ModifierKeys::commandModifier;
    const auto shift = juce::ModifierKeys::shiftModifier;
    struct Case
    {
        const char* name;
        juce::KeyPress key;
        int from;
        std::optional<int> to;
    };
    // to is the size after the key, or nullopt when the key is not a size key. A size key at an
    // end still gives a size, the same one. Extra modifiers such as Alt, a bare = and other digits
    // are all turned away.
    const Case cases[] = {
        { "Ctrl+=", { '=', command, 0 }, 100, 125 },
        { "Ctrl++ (Shift and =)", { '+', command | shift, 0 }, 150, 175 },
        { "Ctrl and the keypad's +", { juce::KeyPress::numberPadAdd, command, 0 }, 175, 200 },
        { "Ctrl+= at the largest", { '=', command, 0 }, 200, 200 },
        { "Ctrl+-", { '-', command, 0 }, 150, 125 },
        { "Ctrl and the keypad's -", { juce::KeyPress::numberPadSubtract, command, 0 }, 125, 100 },
        { "Ctrl and the keypad's - as JUCE reports it on X11", { 0xad, command, 0 }, 200, 175 },
        { "Ctrl+- at the smallest", { '-', command, 0 }, 100, 100 },
        { "Ctrl+0", { '0', command, 0 }, 175, 100 },
        { "Ctrl and the keypad's 0", { juce::KeyPress::numberPad0, command, 0 }, 200, 100 },
        { "= alone", { '=', 0, 0 }, 100, std::nullopt },
        { "Ctrl+Alt+=", { '=', command | juce::ModifierKeys::altModifier, 0 }, 100, std::nullopt },
        { "Ctrl+9", { '9', command, 0 }, 100, std::nullopt },
        { "Ctrl+Z", { 'z', command, 0 }, 150, std::nullopt },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (EditorZoom::sizeAfterKey (c.key, c.from), c.to);
    }
}

TEST (EditorZoom, ReadsZoomFromTheArgumentsAndSaysPlainlyWhatIsWrong)
{
    struct Case
    {
        juce::StringArray arguments;
        std::optional<int> percent;
        const char* problem; // a part of it; empty for none
    };
    // The last --zoom wins, and a trailing % is allowed. The value may follow = or come as the
    // next argument, even when that argument is another option. A number too large for any size is
    // reported as not a size, while negative and fractional values are reported as not numbers.
    const Case cases[] = {
        { {}, std::nullopt, "" },
        { { "--model", "3" }, std::nullopt, "" },
        { { "--zoom", "150" }, 150, "" },
        { { "--zoom=175" }, 175, "" },
        { { "--zoom", "125%" }, 125, "" },
        { { "--model", "3", "--zoom", "200" }, 200, "" },
        { { "--zoom", "150", "--zoom", "100" }, 100, "" },
        { { "--zoom" }, std::nullopt, "--zoom needs a size: the sizes are 100, 125, 150, 175 and 200 (percent)" },
        { { "--zoom=" }, std::nullopt, "--zoom needs a size" },
        { { "--zoom", "130" }, std::nullopt, "--zoom 130 is not a size of the editor: the sizes are 100, 125, 150, 175 and 200" },
        { { "--zoom", "0" }, std::nullopt, "--zoom 0 is not a size" },
        { { "--zoom", "99999999999150" }, std::nullopt, "--zoom 99999999999150 is not a size" },
        { { "--zoom", "big" }, std::nullopt, "--zoom big is not a number" },
        { { "--zoom", "1.5" }, std::nullopt, "--zoom 1.5 is not a number" },
        { { "--zoom", "-100" }, std::nullopt, "--zoom -100 is not a number" },
        { { "--zoom", "%" }, std::nullopt, "--zoom % is not a number" },
        { { "--zoom", "--model", "3" }, std::nullopt, "--zoom --model is not a number" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.arguments.joinIntoString (" "));
        const auto found = EditorZoom::findInArguments (c.arguments);
        EXPECT_EQ (found.percent, c.percent);
        // An empty problem means no problem is expected; otherwise the problem reported must
        // contain it.
        if (*c.problem == 0)
            EXPECT_TRUE (found.problem.isEmpty()) << found.problem;
        else
            EXPECT_THAT (found.problem.toStdString(), HasSubstr (c.problem));
    }
}

TEST (EditorZoom, TheDesktopsScaleGivesTheNearestSize)
{
    // The scale times 100 goes to the nearest size. 1.1 gives 110, nearer 100 than 125. 1.125
    // gives 112.5, halfway, and goes up to 125. 1.8 gives 180, nearest 175. Scales above 2 stay at
    // 200, and zero, negative and NaN scales give 100.
    const std::pair<double, int> cases[] = {
        { 1.0, 100 }, { 1.1, 100 }, { 1.2, 125 }, { 1.125, 125 }, { 1.5, 150 },  { 1.8, 175 },
        { 2.0, 200 }, { 3.0, 200 }, { 0.5, 100 }, { 0.0, 100 },   { -2.0, 100 }, { std::nan (""), 100 }
    };
    for (const auto& [scale, size] : cases)
    {
        SCOPED_TRACE (scale);
        EXPECT_EQ (EditorZoom::nearest (scale), size);
    }
}

// The percentage is of the panel's own pixels on the screen: where the
// desktop already scales windows, the panel is scaled by the rest only.
TEST (EditorZoom, ThePanelIsScaledByWhatTheDesktopDoesNotScaleAlready)
{
    // panelScale is percent / 100 divided by the desktop scale: 150 at 1.5 gives 1.0, and 100 at
    // 2.0 gives 0.5. A scale of 0 counts as 1, so 125 gives 1.25.
    EXPECT_FLOAT_EQ (EditorZoom::panelScale (150, 1.0), 1.5f);
    EXPECT_FLOAT_EQ (EditorZoom::panelScale (150, 1.5), 1.0f);
    EXPECT_FLOAT_EQ (EditorZoom::panelScale (200, 2.0), 1.0f);
    EXPECT_FLOAT_EQ (EditorZoom::panelScale (100, 2.0), 0.5f);
    EXPECT_FLOAT_EQ (EditorZoom::panelScale (125, 0.0), 1.25f) << "a desktop reporting no scale is taken as not scaling";
}

class EditorZoomSettings : public ::testing::Test
{
protected:
    ScratchFolder files;
    // The fixture is made anew for each test, and so is this folder, so no setting carries over
    // between tests.
    juce::File settings = files.file ("config").getChildFile ("vorlo-control-center.settings");
};

TEST_F (EditorZoomSettings, WithNothingKeptTheFirstStartTakesTheDesktopsSizeAndWritesNothing)
{
    // Nothing is kept, so the desktop's 1.5 gives 150. The panel scale is then 1.0, since the
    // desktop already scales by that much.
    const EditorZoom zoom (settings, 1.5);
    EXPECT_EQ (zoom.getPercent(), 150);
    EXPECT_FLOAT_EQ (zoom.getPanelScale(), 1.0f) << "the first start looks as the desktop shows windows";
    EXPECT_FALSE (settings.exists());
}

TEST_F (EditorZoomSettings, TheSizeChosenIsTheSizeOfTheNextStartOnAnyDesktopScale)
{
    {
        EditorZoom zoom (settings, 1.0);
        // choose returns true when the size was written and kept.
        EXPECT_TRUE (zoom.choose (175));
        EXPECT_EQ (zoom.getPercent(), 175);
    }
    const EditorZoom next (settings, 2.0);
    EXPECT_EQ (next.getPercent(), 175);
    // 175 read back at a desktop scale of 2.0 gives a panel scale of 1.75 / 2 = 0.875.
    EXPECT_FLOAT_EQ (next.getPanelScale(), 0.875f);
}

TEST_F (EditorZoomSettings, TheCommandLinesSizeIsForThisRunOnly)
{
    {
        EditorZoom zoom (settings, 1.0);
        zoom.choose (125);
        // useForThisRun changes the size shown but not the file, so the next start reads 125.
        zoom.useForThisRun (200);
        EXPECT_EQ (zoom.getPercent(), 200);
    }
    EXPECT_EQ (EditorZoom (settings, 1.0).getPercent(), 125);
}

TEST_F (EditorZoomSettings, ACorruptSettingsFileStartsAtTheDesktopsSizeAndIsReplacedByTheNextChoice)
{
    const auto entry = [] (const char* value)
    { return juce::String ("<PROPERTIES><VALUE name=\"editorSize\" val=\"") + value + "\"/></PROPERTIES>"; };
    // A binary settings file whose count of values is the largest int, followed by a single name
    // and no value.
    juce::MemoryOutputStream binaryWithAHugeCount;
    binaryWithAHugeCount.writeInt ((int) juce::ByteOrder::makeInt ('P', 'R', 'O', 'P')); // JUCE's binary settings
    binaryWithAHugeCount.writeInt (0x7fffffff);
    binaryWithAHugeCount.writeString ("editorSize");

    const std::pair<const char*, juce::MemoryBlock> contents[] = {
        { "empty", {} },
        { "not XML", juce::MemoryBlock ("\x01\x02garbage\xff", 11) },
        { "cut short", juce::MemoryBlock ("<PROPERTIES><VALUE name=\"editorSize\" va", 40) },
        { "a size that is none", juce::MemoryBlock (entry ("130").toRawUTF8(), entry ("130").getNumBytesAsUTF8()) },
        { "not a number", juce::MemoryBlock (entry ("big").toRawUTF8(), entry ("big").getNumBytesAsUTF8()) },
        { "too long a number", juce::MemoryBlock (entry ("99999999999175").toRawUTF8(), entry ("99999999999175").getNumBytesAsUTF8()) },
        { "binary, counting more values than it holds", binaryWithAHugeCount.getMemoryBlock() },
    };
    // The same file is overwritten for each case. Each time, the bad content yields the desktop's
    // 125, choosing 150 still succeeds, and a fresh start reads 150 back.
    for (const auto& [name, content] : contents)
    {
        SCOPED_TRACE (name);
        ASSERT_TRUE (settings.getParentDirectory().createDirectory());
        ASSERT_TRUE (settings.replaceWithData (content.getData(), content.getSize()));
        {
            EditorZoom zoom (settings, 1.25);
            EXPECT_EQ (zoom.getPercent(), 125);
            EXPECT_TRUE (zoom.choose (150));
        }
        EXPECT_EQ (EditorZoom (settings, 1.0).getPercent(), 150);
    }
}

TEST_F (EditorZoomSettings, ASettingsFileThatCannotBeWrittenStillShowsTheChoiceAndSaysItWasNotKept)
{
    // A file where the settings' folder should be: nothing can be written under it.
    files.write ("config", "in the way");
    // config is a file here, so the settings folder cannot be made. The desktop's 1.0 gives 100,
    // and choose reports failure, yet the size shown becomes 175.
    EditorZoom zoom (settings, 1.0);
    EXPECT_EQ (zoom.getPercent(), 100);
    EXPECT_FALSE (zoom.choose (175));
    EXPECT_EQ (zoom.getPercent(), 175);

    // A folder where the file should be.
    const auto folderInTheWay = files.file ("folder.settings");
    ASSERT_TRUE (folderInTheWay.createDirectory());
    // The same holds with a folder at the file's path: 2.0 gives 200, and 100 is shown even though
    // it is not kept.
    EditorZoom other (folderInTheWay, 2.0);
    EXPECT_EQ (other.getPercent(), 200);
    EXPECT_FALSE (other.choose (100));
    EXPECT_EQ (other.getPercent(), 100);
}

TEST (EditorZoom, TheUsersSettingsLiveInTheDesktopsConfigurationFolder)
{
#if JUCE_LINUX
    // The old value is copied at once, since setenv may overwrite the string getenv returned. It
    // is put back at the end so that later tests see the same environment.
    const char* before = std::getenv ("XDG_CONFIG_HOME");
    const std::string kept = before != nullptr ? before : "";
    ::setenv ("XDG_CONFIG_HOME", "/somewhere/config", 1);
    EXPECT_EQ (EditorZoom::userSettingsFile().getFullPathName(), "/somewhere/config/vorlo-control-center/vorlo-control-center.settings");
    ::unsetenv ("XDG_CONFIG_HOME");
    // With no XDG_CONFIG_HOME, the path falls under ~/.config.
    EXPECT_EQ (EditorZoom::userSettingsFile(), juce::File ("~/.config/vorlo-control-center/vorlo-control-center.settings"));
    if (before != nullptr)
        ::setenv ("XDG_CONFIG_HOME", kept.c_str(), 1);
    else
        ::unsetenv ("XDG_CONFIG_HOME");
#else
    GTEST_SKIP() << "the other desktops' places are JUCE's own";
#endif
}
