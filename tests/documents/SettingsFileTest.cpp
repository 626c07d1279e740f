/*
 * Tests SettingsFile, which saves a ValueCache as an XML document with Items, Globals and Curves
 * sections and loads such a document back into a cache. The helpers pass text straight to
 * loadFromData and take a text snapshot of a whole cache, so a refused load can be shown to change
 * nothing. The tests fix the exact bytes written for the default values and check a full round
 * trip. They also cover how values the editor only assumed are marked and skipped on load, and the
 * rules for partial, duplicate and oddly formatted attributes. A long table of broken or hostile
 * inputs must each fail with a stated reason. File-level cases cover missing files, folders,
 * oversized files, and saves that fail partway or target a missing folder.
 */
#include "documents/SettingsFile.h"

#include "support/DocumentFiles.h"

#include <gmock/gmock.h>

using ::testing::HasSubstr;

namespace
{
ValueCache& defaultValues (ValueCache& cache)
{
    // Returns its argument, so a cache with default values can be passed inline, as in the save
    // test.
    cache.applyDefaultValues();
    return cache;
}

juce::Result loadText (ValueCache& cache, const juce::String& text)
{
    const auto utf8 = text.toUTF8();
    // sizeInBytes counts the terminating null, so one is subtracted to pass only the text.
    return SettingsFile::loadFromData (cache, utf8.getAddress(), utf8.sizeInBytes() - 1);
}

juce::String settingsText (const juce::String& items, const juce::String& rest = {})
{
    // Puts items inside Items, adds rest after it within Settings, and starts the whole with an
    // XML declaration.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Settings><Items>" + items + "</Items>" + rest + "</Settings>";
}

// Everything a cache holds, to tell whether a load changed anything.
juce::String snapshot (const ValueCache& cache) { return SettingsFile::toText (cache); }
} // namespace

TEST (SettingsFile, SavingTheDefaultValuesWritesExactlyTheFixture)
{
    ValueCache cache;
    ScratchFolder scratch;
    const auto file = scratch.file ("defaults.vorlo25");

    ASSERT_TRUE (SettingsFile::save (defaultValues (cache), file).wasOk());

    EXPECT_TRUE (sameFileContent (file, testDataFile ("default-settings.vorlo25")));
}

TEST (SettingsFile, SaveThenLoadBringsBackEveryValueNegativeGlobalsIncluded)
{
    ValueCache saved;
    // Index p bounds parameter p, and index 0 is unused. For id 48 and p = 3 the value is (336 +
    // 39) % 128 = 119.
    const int valueRange[] = { 0, 15, 16, 128, 128, 128, 128 }; // modes, channels, then data bytes
    for (const int id : saved.getControlsWithNumber())
        for (int p = 1; p <= 6; ++p)
            ASSERT_TRUE (saved.setItemParam (p, id, (id * 7 + p * 13) % valueRange[p]));
    // Only its number is set, so its other parameters stay missing and are skipped by the
    // comparison below.
    saved.setItemParam (3, 0x0F, 99); // a control the keyboard does not have, with a number only
    // Globals run from -5000 upward in steps of 1000, covering negatives and values beyond a byte;
    // global 3 is then set to -2.
    for (int i = 0; i < ValueCache::numGlobals; ++i)
        saved.setGlobal (i, i * 1000 - 5000);
    saved.setGlobal (3, -2);
    // Curves alternate between the 16-bit ends: even i gives -32768 + i and odd i gives 32767 - i,
    // so curve 1 is 32766.
    for (int i = 0; i < ValueCache::numCurves; ++i)
        saved.setCurve (i, i % 2 == 0 ? -32768 + i : 32767 - i);

    ScratchFolder scratch;
    const auto file = scratch.file ("all.vorlo25");
    ASSERT_TRUE (SettingsFile::save (saved, file).wasOk());

    ValueCache loaded;
    ASSERT_TRUE (SettingsFile::load (loaded, file).wasOk());

    EXPECT_EQ (loaded.getControlsWithNumber(), saved.getControlsWithNumber());
    for (const int id : saved.getControlsWithNumber())
        for (int p = 1; p <= 6; ++p)
            if (saved.getItemParam (p, id) != ValueCache::missing)
            {
                EXPECT_EQ (loaded.getItemParam (p, id), saved.getItemParam (p, id)) << "parameter " << p << " of " << id;
                EXPECT_EQ (loaded.getItemSource (p, id), ValueSource::file);
            }
    for (int i = 0; i < ValueCache::numGlobals; ++i)
        EXPECT_EQ (loaded.getGlobal (i), saved.getGlobal (i)) << "global " << i;
    for (int i = 0; i < ValueCache::numCurves; ++i)
        EXPECT_EQ (loaded.getCurve (i), saved.getCurve (i)) << "curve " << i;
    EXPECT_EQ (loaded.getGlobal (3), -2);
    EXPECT_EQ (loaded.getGlobalSource (3), ValueSource::file);
}

TEST (SettingsFile, AnEmptyNumberMapStillWritesTheSectionsAndTheGlobalsGiven)
{
    ValueCache cache;
    cache.clearItems();
    cache.setGlobal (3, -2);

    const auto document = SettingsFile::createDocument (cache);

    // With Items empty, the set global is still written with its negative value as text, and the
    // curves give no Param.
    EXPECT_EQ (document->getChildByName ("Items")->getNumChildElements(), 0);
    ASSERT_EQ (document->getChildByName ("Globals")->getNumChildElements(), 1);
    EXPECT_EQ (document->getChildByName ("Curves")->getNumChildElements(), 0);
    EXPECT_EQ (document->getChildByName ("Globals")->getChildElement (0)->getStringAttribute ("ID"), "3");
    EXPECT_EQ (document->getChildByName ("Globals")->getChildElement (0)->getStringAttribute ("Value"), "-2");
}

// What the editor only assumed (never read, loaded, reset to or chosen) is
// named as such in a file: loaded and sent, a guess would overwrite the
// keyboard's own. Every "Item" still has its seven attributes.
TEST (SettingsFile, WhatTheEditorOnlyAssumedIsNamedAsAssumedAndALoadLeavesItAlone)
{
    ValueCache partlyRead;
    // Once everything is forgotten, each reply stores (id, value) pairs for one parameter: number
    // 10 for 0x30 and 74 for 0x01, then mode 2 for 0x30.
    partlyRead.forgetEverything();
    partlyRead.storeReplyPairs (3, { 0x30, 10, 0x01, 74 });
    partlyRead.storeReplyPairs (1, { 0x30, 2 }); // the read stopped after knob 1's mode
    partlyRead.setItemParam (3, 0x0F, 20);       // a control the keyboard lacks, given a number only
    partlyRead.setGlobal (6, 4, ValueSource::keyboard);

    const auto text = SettingsFile::toText (partlyRead);
    const auto document = SettingsFile::createDocument (partlyRead);
    const auto* knob1 = document->getChildByName ("Items")->getChildByAttribute ("ID", "48");
    ASSERT_NE (knob1, nullptr);
    // Eight attributes: ID, Num, Mode, Chan, MinLSB, MaxMSB and Option, plus Assumed.
    EXPECT_EQ (knob1->getNumAttributes(), 8);
    EXPECT_EQ (knob1->getStringAttribute ("Mode"), "2");
    EXPECT_EQ (knob1->getStringAttribute ("Chan"), "65") << "the guess, for a reader that knows no guesses";
    // Assumed lists each attribute not known for that control, separated by spaces. Knob 1 had its
    // number and mode read, and id 1 only its number.
    EXPECT_EQ (knob1->getStringAttribute ("Assumed"), "Chan MinLSB MaxMSB Option");
    EXPECT_EQ (document->getChildByName ("Items")->getChildByAttribute ("ID", "1")->getStringAttribute ("Assumed"),
               "Mode Chan MinLSB MaxMSB Option");
    // Only the global read from the keyboard is written; assumed globals and curves are left out.
    ASSERT_EQ (document->getChildByName ("Globals")->getNumChildElements(), 1);
    EXPECT_EQ (document->getChildByName ("Globals")->getChildElement (0)->getStringAttribute ("ID"), "6");
    EXPECT_EQ (document->getChildByName ("Curves")->getNumChildElements(), 0);

    ValueCache loaded;
    loaded.applyDefaultValues();
    // The load takes knob 1's mode and number but skips its assumed attributes, so max/MSB keeps
    // the default 127 and its defaults source.
    ASSERT_TRUE (loadText (loaded, text).wasOk());
    EXPECT_EQ (loaded.getItemSetting (0x30).mode, 2);
    EXPECT_EQ (loaded.getItemSetting (0x30).maxMsb, 127);
    EXPECT_EQ (loaded.getItemSource (5, 0x30), ValueSource::defaults) << "not given by the file, so left alone";
    EXPECT_EQ (loaded.getItemSource (1, 0x30), ValueSource::file);
    // The mode of 0x0F was only assumed in the file, so it stays missing rather than taking the
    // written guess.
    EXPECT_EQ (loaded.getItemParam (1, 0x0F), ValueCache::missing);
    EXPECT_EQ (loaded.getCurveSource (4), ValueSource::defaults);
}

TEST (SettingsFile, LoadRules)
{
    struct Case
    {
        const char* rule;
        juce::String text;
        std::function<void (const ValueCache&)> check;
    };

    const Case cases[] = {
        { "an Item with only ID and Num sets the number and leaves the rest as it was", settingsText ("<Item ID=\"48\" Num=\"20\"/>"),
          [] (const ValueCache& c)
          {
              // Knob 1's defaults are mode 1, channel 65, min 0, max 127 and option 1. Only its
              // number changes, and its mode keeps the defaults source.
              EXPECT_EQ (c.getItemSetting (0x30).mode, 1);
              EXPECT_EQ (c.getItemSetting (0x30).channel, 65);
              EXPECT_EQ (c.getItemSetting (0x30).number, 20);
              EXPECT_EQ (c.getItemSetting (0x30).minLsb, 0);
              EXPECT_EQ (c.getItemSetting (0x30).maxMsb, 127);
              EXPECT_EQ (c.getItemSetting (0x30).option, 1);
              EXPECT_EQ (c.getItemSource (1, 0x30), ValueSource::defaults);
          } },
        { "Param 12 of Globals and 11 of Curves are ignored; the last in range are taken",
          settingsText ({},
                        "<Globals><Param ID=\"12\" Value=\"9\"/><Param ID=\"11\" Value=\"-3\"/></Globals>"
                        "<Curves><Param ID=\"11\" Value=\"9\"/><Param ID=\"10\" Value=\"4\"/><Param ID=\"-1\" Value=\"9\"/></Curves>"),
          [] (const ValueCache& c)
          {
              // The highest ids taken are 11 for Globals and 10 for Curves, so 12, 11 and -1 in
              // the wrong sections are skipped, and curve 0 keeps 0.
              EXPECT_EQ (c.getGlobal (11), -3);
              EXPECT_EQ (c.getCurve (10), 4);
              EXPECT_EQ (c.getCurve (0), 0);
          } },
        { "a missing section leaves that part of the cache alone", "<Settings><Globals><Param ID=\"6\" Value=\"5\"/></Globals></Settings>",
          [] (const ValueCache& c)
          {
              // With no Items or Curves, knob 1's number 7 and curve 4's value 2 stay the
              // defaults.
              EXPECT_EQ (c.getGlobal (6), 5);
              EXPECT_EQ (c.getItemParam (3, 0x30), 7);
              EXPECT_EQ (c.getItemSource (3, 0x30), ValueSource::defaults);
              EXPECT_EQ (c.getCurve (4), 2);
          } },
        { "a later duplicate ID wins, and the other controls keep their values",
          settingsText ("<Item ID=\"48\" Num=\"20\" Mode=\"4\"/><Item ID=\"48\" Num=\"21\"/>"),
          [] (const ValueCache& c)
          {
              // The second Item for 48 sets only Num, so 21 replaces 20 while mode 4 from the
              // first survives; 0x01 keeps its default 74.
              EXPECT_EQ (c.getItemParam (3, 0x30), 21);
              EXPECT_EQ (c.getItemParam (1, 0x30), 4);
              EXPECT_EQ (c.getItemParam (3, 0x01), 74);
          } },
        { "any tag under Items counts, only the first Items is read",
          "<Settings><Items><Knob ID=\"1\" Num=\"5\"/>text<Item Num=\"9\"/><Item ID=\"-4\" Num=\"9\"/></Items>"
          "<Items><Item ID=\"2\" Num=\"6\"/></Items></Settings>",
          [] (const ValueCache& c)
          {
              // The Knob tag counts and the text is ignored. The Item without ID and the one with
              // ID -4 set nothing, and the second Items is never read, so 0x02 keeps its default
              // 71.
              EXPECT_EQ (c.getItemParam (3, 0x01), 5);
              EXPECT_EQ (c.getItemParam (3, 0x02), 71);
          } },
        { "integers are read as the framework reads them",
          settingsText ("<Item ID=\" 9\" Num=\"12abc\" Mode=\"x\" MinLSB=\"+5\" MaxMSB=\"\" Chan=\"-0\"/>",
                        "<Globals><Param ID=\"3\" Value=\" -2 octaves\"/></Globals>"),
          [] (const ValueCache& c)
          {
              // As the expectations show, " 9" reads as 9 and "12abc" as 12. "x", "", "+5" and
              // "-0" all read as 0, and " -2 octaves" reads as -2.
              EXPECT_EQ (c.getItemSetting (9).number, 12);
              EXPECT_EQ (c.getItemSetting (9).mode, 0);
              EXPECT_EQ (c.getItemSetting (9).minLsb, 0);
              EXPECT_EQ (c.getItemSetting (9).maxMsb, 0);
              EXPECT_EQ (c.getItemSetting (9).channel, 0);
              EXPECT_EQ (c.getGlobal (3), -2);
          } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.rule);
        ValueCache cache;
        // Defaults are applied first, so values a load leaves alone can be checked against them.
        defaultValues (cache);
        const auto result = loadText (cache, c.text);
        ASSERT_TRUE (result.wasOk()) << result.getErrorMessage();
        c.check (cache);
    }
}

TEST (SettingsFile, LoadingStoresValuesAsFromAFile)
{
    ValueCache cache;
    ASSERT_TRUE (SettingsFile::load (cache, testDataFile ("default-settings.vorlo25")).wasOk());

    EXPECT_EQ (cache.getItemSource (1, 0x70), ValueSource::file);
    EXPECT_EQ (cache.getCurveSource (4), ValueSource::file);
}

TEST (SettingsFile, HostileOrBrokenFilesAreRefusedWithTheirReasonAndChangeNothing)
{
    const auto manyLevels = [] (const juce::String& open, int levels) { return juce::String::repeatedString (open, levels); };
    const juce::String item = "<Item ID=\"48\" Num=\"1\"/>";

    struct Case
    {
        const char* kind;
        juce::MemoryBlock bytes;
        const char* reason;
    };

    // Copies the UTF-8 bytes without the terminating null.
    const auto text = [] (const juce::String& t) { return juce::MemoryBlock (t.toRawUTF8(), t.getNumBytesAsUTF8()); };
    // 4096 bytes from a fixed seed, so the junk is the same on every run.
    juce::MemoryBlock junk (4096);
    juce::Random random (9);
    for (size_t i = 0; i < junk.getSize(); ++i)
        junk[i] = (char) random.nextInt (256);

    // Each case gives raw bytes and a substring the error must contain. The sizes passed for the
    // literal byte strings leave out the null: "<Settings>" plus two bytes is 12, and the overlong
    // case is 10 + 2 + 11 = 23.
    const Case cases[] = {
        { "huge", text (settingsText (juce::String::repeatedString (item, 20000))), "larger than a settings file can be" },
        { "deeply nested", text (manyLevels ("<a>", 80000)), "nested more than 16 levels deep" },
        // The parser stops at the broken tag, before any of the levels after it.
        { "nested through a broken tag", text ("<Settings><a \"" + manyLevels ("<b>", 60000)),
          "not a well-formed XML document (invalid token at line 1)" },
        { "entity expansion",
          text ("<?xml version=\"1.0\"?><!DOCTYPE lolz [<!ENTITY lol \"lol\"><!ENTITY lol2 \"&lol;&lol;&lol;&lol;\">]>"
                "<Settings><Items><Item ID=\"&lol2;\"/></Items></Settings>"),
          "document type declaration" },
        { "self-referencing entity", text ("<!DOCTYPE s [<!ENTITY a \"&a;\">]><Settings a=\"&a;\"/>"), "document type declaration" },
        { "processing instruction before text, on which the parser loops forever", text ("<Settings><a><?pi x?>text</a></Settings>"),
          "processing instruction" },
        { "undeclared entity", text (settingsText ("<Item ID=\"&x;\"/>")), "entity reference" },
        { "undeclared entity before a tag inside a value", text (settingsText ("<Item ID=\"&x;<Item/>;\"/>")),
          "not a well-formed XML document" },
        { "an entity beyond Unicode", text (settingsText ("<Item ID=\"&#x110000;\"/>")), "not a well-formed XML document" },
        { "binary junk", junk, "not a text file" },
        { "text that is not UTF-8", juce::MemoryBlock ("<Settings>\xFF\xFE", 12), "not a text file" },
        { "an overlong '/', which JUCE's check lets through", juce::MemoryBlock ("<Settings>\xC0\xAF</Settings>", 23), "not a text file" },
        { "a UTF-16 surrogate written as UTF-8", juce::MemoryBlock ("<Settings a=\"\xED\xA0\x80\"/>", 19), "not a text file" },
        { "absurd number", text (settingsText ("<Item ID=\"48\" Num=\"99999999999999999999\"/>")),
          "the number \"99999999999999999999\" of \"Num\" in \"Item\" is far out of range" },
        { "number just beyond 16 bits", text (settingsText ({}, "<Globals><Param ID=\"1\" Value=\"-32769\"/></Globals>")),
          "far out of range" },
        { "not XML", text ("Gig v1, knob 1 on CC 10"), "not a well-formed XML document" },
        { "cut short", text (settingsText (item).dropLastCharacters (12)), "cut short" },
        { "cut short in a tag", text (settingsText (item).dropLastCharacters (30)), "cut short" },
        { "empty", {}, "not a well-formed XML document" },
        { "a page, not settings", text ("<html><Items><Item ID=\"48\" Num=\"1\"/></Items></html>"),
          "it is not a settings file: its outer element is \"html\", where a settings file has \"Settings\"" },
        // A value that fits no parameter refuses the whole file, the good
        // values before it included.
        { "a mode that is none", text (settingsText (item + "<Item ID=\"48\" Mode=\"99\" Chan=\"200\" Num=\"300\"/>")),
          "knob 1: mode 99 is not a mode" },
        { "a channel that is none", text (settingsText ("<Item ID=\"1\" Chan=\"16\"/>")),
          "knob 2: channel 16 is not a channel (0 to 15, 64, 65 for the global channel, 126 or 127)" },
        { "a number beyond a data byte", text (settingsText ("<Item ID=\"80\" Num=\"128\"/>")),
          "sustain pedal: number 128 is not a number from 0 to 127" },
        { "a negative bound", text (settingsText ("<Item ID=\"114\" MinLSB=\"-1\"/>")), "pad 3: min/LSB -1 is not a value from 0 to 127" },
        { "an upper bound beyond a data byte", text (settingsText ("<Item ID=\"64\" MaxMSB=\"1000\"/>")),
          "modulation strip: max/MSB 1000 is not a value from 0 to 127" },
        { "an option beyond a data byte", text (settingsText ("<Item ID=\"65\" Option=\"128\"/>")),
          "pitch strip: option 128 is not an option from 0 to 127" },
        { "an id beyond the controls", text (settingsText ("<Item ID=\"300\" Num=\"1\"/>")), "\"ID\" 300 is not a control" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.kind);
        ValueCache cache;
        // Each case starts from a fresh cache. Its snapshot must match after the refusal, so no
        // value parsed before the error may stick.
        const auto before = snapshot (cache);

        const auto result = SettingsFile::loadFromData (cache, c.bytes.getData(), c.bytes.getSize());

        EXPECT_TRUE (result.failed());
        EXPECT_THAT (result.getErrorMessage().toStdString(), HasSubstr (c.reason));
        EXPECT_EQ (snapshot (cache), before);
    }
}

TEST (SettingsFile, AMissingFileOrAFolderIsNotLoadedAndSaysWhy)
{
    ScratchFolder scratch;
    ValueCache cache;

    EXPECT_EQ (SettingsFile::load (cache, scratch.file ("gone.vorlo25")).getErrorMessage(), "the file does not exist");
    EXPECT_EQ (SettingsFile::load (cache, scratch.getFolder()).getErrorMessage(), "it is a folder");

    // 300 × 1024 bytes of text is refused by its size, and the message gives that size as 300 KB.
    const auto big = scratch.write ("big.vorlo25", juce::String::repeatedString ("x", 300 * 1024));
    EXPECT_THAT (SettingsFile::load (cache, big).getErrorMessage().toStdString(), HasSubstr ("300 KB, far larger"));
}

TEST (SettingsFile, ASaveThatFailsPartwayLeavesThePreviousFileIntact)
{
    ScratchFolder scratch;
    const auto file = scratch.write ("Gig.vorlo25", "the previous settings");
    ValueCache cache;

    juce::Result result = juce::Result::ok();
    {
        // The limit is held only around the save and ends at the closing brace, before the file is
        // read back.
        const FileSizeLimit diskAlmostFull (100);
        result = SettingsFile::save (cache, file);
    }

    EXPECT_TRUE (result.failed());
    EXPECT_THAT (result.getErrorMessage().toStdString(), HasSubstr ("writing failed"));
    EXPECT_EQ (file.loadFileAsString(), "the previous settings");
    // The first count takes files and folders but ignores hidden ones. The second takes only files
    // but includes hidden ones, so a leftover temporary file of either kind would raise a count.
    EXPECT_EQ (scratch.getFolder().getNumberOfChildFiles (juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles, "*"), 1)
        << "no temporary file is left behind";
    EXPECT_EQ (scratch.getFolder().getNumberOfChildFiles (juce::File::findFiles, "*"), 1);
}

TEST (SettingsFile, ASaveIntoAFolderThatIsNotThereSaysSo)
{
    ScratchFolder scratch;
    // The folder "missing" is never created, so the save has no folder to write into.
    const auto result = SettingsFile::save (ValueCache(), scratch.file ("missing").getChildFile ("Gig.vorlo25"));

    EXPECT_THAT (result.getErrorMessage().toStdString(), HasSubstr ("does not exist"));
}
