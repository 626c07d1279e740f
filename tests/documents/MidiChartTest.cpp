/*
 * Tests MidiChart, which turns a ValueCache into an HTML document with two tables. The first table
 * has one row per control, giving its mode, channel, number, bounds and option. The second has one
 * row per global parameter. rowsOf walks the document's body to a given table and collects each
 * row's cell text, header included. The tests compare a saved default chart byte for byte with a
 * fixture, check how rows name modes and channels and fill unset parameters, and fix the name
 * formats for channels and modes, including out-of-range values.
 */
#include "documents/MidiChart.h"

#include "support/DocumentFiles.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace
{
// The cells of each row of a table of the chart, header row included.
std::vector<std::vector<juce::String>> rowsOf (const juce::XmlElement& html, int tableIndex)
{
    std::vector<std::vector<juce::String>> rows;
    // Starts at the first table in the body and steps forward tableIndex times. It expects a body
    // and at least tableIndex + 1 tables.
    auto* table = html.getChildByName ("body")->getChildByName ("table");
    for (int i = 0; i < tableIndex; ++i)
        table = table->getNextElementWithTagName ("table");

    for (auto* row : table->getChildIterator())
    {
        rows.emplace_back();
        for (auto* cell : row->getChildIterator())
            rows.back().push_back (cell->getAllSubText());
    }
    return rows;
}

const std::vector<juce::String> controlsHeader { "Item", "Name", "Mode", "Channel", "Number", "Min/LSB", "Max/MSB", "Option" };

} // namespace

TEST (MidiChart, TheChartOfTheDefaultValuesIsExactlyTheFixture)
{
    ValueCache cache;
    cache.applyDefaultValues();
    ScratchFolder scratch;
    const auto file = scratch.file ("chart.html");

    ASSERT_TRUE (MidiChart::save (cache, file).wasOk());

    EXPECT_TRUE (sameFileContent (file, testDataFile ("default-chart.html")));
}

TEST (MidiChart, ControlRowsNameModesChannelsAndFillWhatIsMissing)
{
    ValueCache cache;
    // The first argument selects the parameter: 1 mode, 2 channel, 3 number. The unset parameters
    // of 0x0F appear in its row as Off, channel 1, 0, 127 and option 0.
    cache.setItemParam (3, 0x0F, 20); // unnamed id, number only
    cache.setItemParam (2, 0x30, 65); // knob 1 on the global channel
    // The refused mode leaves 0x09 as it started, which its row below shows.
    EXPECT_FALSE (cache.setItemParam (1, 0x09, 15)) << "a mode without a name never gets into the copy";
    cache.setItemParam (2, 0x01, 126); // knob 2 on "All"
    cache.setItemParam (3, 0x12, 3);   // snapshot 1
    // Globals are set out of order, and the second table lists them by id. Global 6 is shown as a
    // channel, so 9 becomes "10 - 0x09".
    cache.setGlobal (3, -2);
    cache.setGlobal (6, 9);
    cache.setGlobal (2, 127);

    const auto html = MidiChart::createDocument (cache);
    const auto rows = rowsOf (*html, 0);

    ASSERT_EQ (rows.front(), controlsHeader);
    const auto rowOf = [&rows] (const juce::String& item)
    {
        for (const auto& row : rows)
            if (row.front() == item)
                return row;
        return std::vector<juce::String>();
    };
    // 0x0F has no name, so its name cell holds its id in decimal, 15.
    EXPECT_THAT (rowOf ("0x0F"), ElementsAre ("0x0F", "15", "Off - 0", "1 - 0x00", "20", "0", "127", "0"));
    EXPECT_THAT (rowOf ("0x30"), ElementsAre ("0x30", "C1 - Volume", "Control - 1", "Master - 0x41", "7", "0", "127", "1"));
    EXPECT_THAT (rowOf ("0x09"), ElementsAre ("0x09", "C4 - LFO Rate ", "Control - 1", "Master - 0x41", "76", "0", "127", "1"));
    EXPECT_THAT (rowOf ("0x01"), ElementsAre ("0x01", "C2 - Cutoff", "Control - 1", "All - 0x7E", "74", "0", "127", "1"));
    EXPECT_THAT (rowOf ("0x12"), ElementsAre ("0x12", "Snapshot #1", "Off - 0", "1 - 0x00", "3", "0", "127", "0"));

    // Item cells are written as "0x" and two hex digits, so the prefix 0x2 covers exactly 0x20 to
    // 0x2F.
    for (const auto& row : rows)
        EXPECT_FALSE (row.front().startsWith ("0x2")) << "ids 32 to 47 are never listed: " << row.front();

    EXPECT_THAT (rowsOf (*html, 1),
                 ElementsAre (ElementsAre ("Param", "Name", "Value"), ElementsAre ("2", "Knob relative mode", "127"),
                              ElementsAre ("3", "Octave transposition", "-2"), ElementsAre ("6", "Global MIDI Channel", "10 - 0x09")));
}

TEST (MidiChart, AnEmptyNumberMapGivesTheHeaderRowAndStillTheThreeParameters)
{
    ValueCache cache;
    // clearItems empties the number map but keeps the globals, so the second table still has its
    // header and three rows, four in all.
    cache.clearItems();

    const auto html = MidiChart::createDocument (cache);

    EXPECT_THAT (rowsOf (*html, 0), ElementsAre (controlsHeader));
    EXPECT_EQ (rowsOf (*html, 1).size(), 4u);
}

TEST (MidiChart, ChannelAndModeNames)
{
    struct Case
    {
        int channel;
        const char* name;
    };
    // Channels 0 to 15 are shown one-based with their hex value, and 64, 65, 126 and 127 get
    // names. -2 shows as -1 with its low byte, 0xFE. Every other value is Err.
    const Case channels[] = { { 0, "1 - 0x00" },     { 15, "16 - 0x0F" },   { -2, "-1 - 0xFE" },     { 16, "Err" },
                              { 63, "Err" },         { 64, "Lwr - 0x40" },  { 65, "Master - 0x41" }, { 66, "Err" },
                              { 126, "All - 0x7E" }, { 127, "Pnl - 0x7F" }, { 128, "Err" } };
    for (const auto& c : channels)
        EXPECT_EQ (MidiChart::channelName (c.channel), c.name) << c.channel;

    EXPECT_EQ (MidiChart::modeName (0), "Off - 0");
    EXPECT_EQ (MidiChart::modeName (13), "??? - 13");
    EXPECT_EQ (MidiChart::modeName (14), "Aftertouch - 14");
    EXPECT_EQ (MidiChart::modeName (15), "Err");
    EXPECT_EQ (MidiChart::modeName (-1), "Err");
}
