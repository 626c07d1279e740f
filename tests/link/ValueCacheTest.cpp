/*
 * Checks ValueCache, the store of per-control parameters, globals and curves, along with the
 * ValueRules checks it applies. The tests go from the constructed defaults through stored replies,
 * user and file edits, defaults, resets and snapshots. After each call they assert both the value
 * and its ValueSource. A write that does not fit returns false and leaves the old value and source
 * as they were. The number-to-control lookup is built on first use and then follows the last
 * rebuild.
 */
#include "link/ValueCache.h"
#include "link/ValueRules.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

TEST (ValueCache, DefaultsAfterConstruction)
{
    const ValueCache cache;

    struct Case
    {
        int parameter, id, value;
    };
    // Parameters run from 1 to 6, and -1 is what a read returns when the pair holds no value.
    // Examples are 0x31 in parameters 3 and 4, and parameter 0 of any id.
    const Case cases[] = {
        { 1, 0x70, 9 },   { 2, 0x70, 9 },    { 3, 0x70, 36 }, { 6, 0x70, 1 },  // pad 1: note on channel 10
        { 3, 0x77, 43 },  { 1, 0x78, 8 },    { 2, 0x78, 0 },  { 3, 0x7F, 29 }, // shifted pads: switched controllers
        { 1, 0x50, 8 },   { 2, 0x50, 0x41 }, { 3, 0x50, 64 },                  // the sustain pedal keeps the global channel
        { 1, 0x41, 12 },  { 6, 0x41, 0 },    { 1, 0x40, 1 },  { 6, 0x40, 0 },  // strips
        { 1, 0x30, 1 },   { 2, 0x30, 0x41 }, { 3, 0x30, 7 },  { 4, 0x30, 0 },  { 5, 0x30, 127 }, { 6, 0x30, 1 },
        { 3, 0x33, 114 }, { 2, 0x20, 0 },    { 3, 0x21, 21 }, { 4, 0x31, -1 }, { 3, 0x31, -1 },  { 0, 0x30, -1 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (cache.getItemParam (c.parameter, c.id), c.value) << "parameter " << c.parameter << " of 0x" << std::hex << c.id;

    // 37 controls carry a number, the same count that isKnownItem accepts in the next test.
    EXPECT_EQ (cache.getControlsWithNumber().size(), 37u);
    EXPECT_EQ (cache.getGlobal (6), 0);
    EXPECT_EQ (cache.getCurve (4), 0);
}

TEST (ValueCache, KnownItemsAreTheThirtySevenIdsRepliesMayStore)
{
    const ValueCache cache;
    int known = 0;
    // Every byte value is tried, and the two lists pin the edges: 0x0E is known but 0x0F is not,
    // and 0x34 is known but 0x35 is not.
    for (int id = 0; id < 256; ++id)
        known += cache.isKnownItem (id) ? 1 : 0;

    EXPECT_EQ (known, 37);
    for (int id : { 0x01, 0x0E, 0x30, 0x34, 0x40, 0x50, 0x70, 0x7F })
        EXPECT_TRUE (cache.isKnownItem (id)) << id;
    for (int id : { 0x00, 0x0F, 0x20, 0x21, 0x35, 0x41, 0x51 })
        EXPECT_FALSE (cache.isKnownItem (id)) << id;
}

TEST (ValueCache, AValueThatDoesNotFitItsSettingIsRefusedNeverCutToFit)
{
    ValueCache cache;
    EXPECT_FALSE (cache.setItemParam (3, 0x30, 200)) << "refused, not clamped to 127";
    EXPECT_FALSE (cache.setItemParam (4, 0x30, -5));
    EXPECT_FALSE (cache.setItemParam (3, 300, 10));  // no such control id on the wire
    EXPECT_FALSE (cache.setItemParam (7, 0x30, 10)); // no such parameter
    EXPECT_TRUE (cache.setItemParam (5, 0x30, 127));
    // The global channel and the curves Send writes hold only what their
    // boxes offer; the others any 16-bit value, never one cut to fit.
    EXPECT_FALSE (cache.setGlobal (6, 1000));
    // Global 6 refuses 16 and 1000, while global 3 accepts a negative -2. Index 12 is refused, and
    // reading it gives -1.
    EXPECT_FALSE (cache.setGlobal (6, 16));
    EXPECT_TRUE (cache.setGlobal (3, -2));
    EXPECT_FALSE (cache.setGlobal (12, 5));
    // setCurve refuses index -1 and -3 for curve 1, and it refuses (4, 3) even though getCurve(4)
    // reads 0. Curve 2 takes -300 and refuses only 70000, which is beyond 16 bits.
    EXPECT_FALSE (cache.setCurve (-1, 5));
    EXPECT_FALSE (cache.setCurve (1, -3));
    EXPECT_FALSE (cache.setCurve (4, 3));
    EXPECT_FALSE (cache.setCurve (2, 70000));
    EXPECT_TRUE (cache.setCurve (2, -300));

    EXPECT_EQ (cache.getItemParam (3, 0x30), 7) << "the default, as it was";
    EXPECT_EQ (cache.getItemParam (4, 0x30), 0);
    // The refused writes also left the source untouched, so the default 7 is still assumed.
    EXPECT_TRUE (cache.isAssumed (3, 0x30));
    EXPECT_EQ (cache.getItemParam (3, 300), -1);
    EXPECT_EQ (cache.getItemParam (7, 0x30), -1);
    EXPECT_EQ (cache.getGlobal (6), 0);
    EXPECT_EQ (cache.getGlobal (3), -2) << "a file's octave transposition";
    EXPECT_EQ (cache.getGlobal (12), -1);
    EXPECT_EQ (cache.getCurve (1), 0);
    EXPECT_EQ (cache.getCurve (4), 0);
    EXPECT_EQ (cache.getCurve (2), -300);
}

TEST (ValueCache, EveryValueKnowsWhereItCameFrom)
{
    ValueCache cache;
    EXPECT_TRUE (cache.isAssumed (3, 0x30)) << "the start-up defaults are only a guess";
    EXPECT_TRUE (cache.isAssumed (3, 0x31)) << "and a missing value is no better";
    EXPECT_EQ (cache.getGlobalSource (6), ValueSource::assumed);
    EXPECT_EQ (cache.getCurveSource (1), ValueSource::assumed);

    // The pairs are flat (id, value): 0x30=10 and 0x20=50. Only the known id 0x30 is stored, so
    // 0x20 keeps its 20 and stays assumed.
    cache.storeReplyPairs (3, { 0x30, 10, 0x20, 50 });
    EXPECT_EQ (cache.getItemSource (3, 0x30), ValueSource::keyboard);
    EXPECT_TRUE (cache.isAssumed (3, 0x20)) << "a reply for an id the keyboard's replies do not cover stores nothing";
    EXPECT_EQ (cache.getItemParam (3, 0x20), 20);

    // With no source given, setItemParam records ValueSource::user.
    cache.setItemParam (2, 0x30, 4);
    cache.setGlobal (6, 2, ValueSource::file);
    EXPECT_EQ (cache.getItemSource (2, 0x30), ValueSource::user);
    EXPECT_EQ (cache.getGlobalSource (6), ValueSource::file);

    // applyDefaultValues resets values as well as sources. Global 6 goes from 2 back to 0, and
    // curve 4 becomes 2.
    cache.applyDefaultValues();
    EXPECT_EQ (cache.getItemSource (3, 0x20), ValueSource::defaults);
    EXPECT_EQ (cache.getGlobalSource (6), ValueSource::defaults);
    EXPECT_EQ (cache.getGlobal (6), 0);
    EXPECT_EQ (cache.getCurve (4), 2);
}

TEST (ValueCache, ResetRefillsTheAssignmentButNotGlobalsOrCurves)
{
    ValueCache cache;
    cache.setItemParam (3, 0x30, 10);
    cache.setItemParam (3, 0x31, 11);
    cache.setGlobal (6, 4);
    cache.setCurve (3, 2);

    // Only the per-control parameters are refilled: 0x30 goes back to 7 and 0x31 back to no value.
    // Global 6 = 4 and curve 3 = 2 survive.
    cache.resetToDefaults (ValueSource::defaults);

    EXPECT_EQ (cache.getItemParam (3, 0x30), 7);
    EXPECT_EQ (cache.getItemParam (3, 0x31), -1);
    EXPECT_EQ (cache.getGlobal (6), 4);
    EXPECT_EQ (cache.getCurve (3), 2);
}

TEST (ValueCache, ControlByNumberFollowsTheLastRebuildAndTheHighestIdWins)
{
    ValueCache cache;
    EXPECT_EQ (cache.getControlForNumber (7), 0x30); // built on first use

    // 0x01 starts at number 74, and the map keeps saying 74 until rebuildControlByNumber runs.
    // After the rebuild, 0x01 and 0x30 both hold 7 and the higher id 0x30 wins, which leaves 74
    // with no control (-1).
    cache.setItemParam (3, 0x01, 7); // knob 2 now shares knob 1's number
    EXPECT_EQ (cache.getControlForNumber (74), 0x01) << "not rebuilt yet";

    cache.rebuildControlByNumber();
    EXPECT_EQ (cache.getControlForNumber (7), 0x30);
    EXPECT_EQ (cache.getControlForNumber (74), -1);
}

TEST (ValueCache, ASnapshotPutsBackValuesWithWhereTheyCameFrom)
{
    ValueCache cache;
    cache.storeReplyPairs (3, { 0x30, 10, 0x01, 20 });
    // The snapshot holds 0x30=10 from the keyboard and 0x02 still assumed. restore brings back
    // both values and sources after the two edits.
    const auto beforeEdits = cache.takeSnapshot();
    cache.setItemParam (3, 0x30, 11);
    cache.setItemParam (3, 0x02, cache.getItemParam (3, 0x02)); // a guess made a given value

    cache.restore (beforeEdits);
    EXPECT_EQ (cache.getItemParam (3, 0x30), 10);
    EXPECT_EQ (cache.getItemSource (3, 0x30), ValueSource::keyboard);
    EXPECT_EQ (cache.getItemSource (3, 0x02), ValueSource::assumed) << "a snapshot puts back where a value came from";
    EXPECT_EQ (cache.getControlForNumber (10), 0x30);
}

// One rule for what a control's value may be, whoever brings it: a reply
// outside it is not stored, and the keyboard's value stays unread.
TEST (ValueCache, TheRuleForAControlsValuesHoldsForRepliesAndEditsAlike)
{
    struct Case
    {
        int parameter, value;
        bool fits;
    };
    // Parameter 2 has a range with gaps. 0..15, 64, 65, 126 and 127 fit, while 16, 63, 66, 125 and
    // 128 do not.
    const Case cases[] = {
        { 1, 0, true },    { 1, 14, true },   { 1, 15, false },  { 1, 20, false }, { 1, -1, false },
        { 2, 0, true },    { 2, 15, true },   { 2, 16, false },  { 2, 63, false }, { 2, 64, true },
        { 2, 65, true },   { 2, 66, false },  { 2, 125, false }, { 2, 126, true }, { 2, 127, true },
        { 2, 128, false }, { 3, 127, true },  { 3, 128, false }, { 4, 0, true },   { 5, 130, false },
        { 6, 127, true },  { 6, -1, false },  { 0, 5, false },   { 7, 5, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE ("parameter " + std::to_string (c.parameter) + " = " + std::to_string (c.value));
        EXPECT_EQ (ValueRules::fitsControl (c.parameter, c.value), c.fits);
        // An empty reason from whyNotControl must mean the value fits.
        EXPECT_EQ (ValueRules::whyNotControl (c.parameter, c.value).isEmpty(), c.fits);

        ValueCache cache;
        // Starting from forgetEverything, isAssumed afterwards shows only whether this reply was
        // stored.
        cache.forgetEverything();
        cache.storeReplyPairs (c.parameter, { 0x30, c.value });
        EXPECT_EQ (! cache.isAssumed (c.parameter, 0x30), c.fits) << "a reply is stored only when it fits";
        // The edit goes to 0x01, not 0x30, so it is judged apart from the reply stored just
        // before.
        EXPECT_EQ (cache.setItemParam (c.parameter, 0x01, c.value), c.fits);
    }
}
