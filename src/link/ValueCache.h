#pragma once

#include "JuceIncludes.h"

#include <map>
#include <set>
#include <vector>

// The six values of one control's assignment, by parameter number on the
// wire; -1 where the cache has none.
struct ItemSetting
{
    int mode = -1;    // 1
    int channel = -1; // 2: 0 to 15, 65 for the global channel, or 64, 126, 127
    int number = -1;  // 3: controller or note number
    int minLsb = -1;  // 4
    int maxMsb = -1;  // 5
    int option = -1;  // 6

    int get (int parameter) const;
};

// Where a cached value came from. The editor starts with the default
// assignment, which is only its guess at the keyboard's settings: such an
// assumed value is never sent over the keyboard's own, and is shown as not
// read. Everything else was given: by the keyboard's reply, a settings file,
// "Default Values" or the user's own edit.
enum class ValueSource
{
    assumed,
    keyboard,
    file,
    defaults,
    user
};

// What the editor knows of the keyboard's settings: every control's
// assignment, one map per parameter so that a control may lack some values,
// and the global and curve parameters, each value with where it came from.
// Safe to use from any thread.
//
// Every value obeys ValueRules: one that does not fit its setting, an id or
// a parameter out of range is refused, never altered to fit. Globals and
// curves are signed 16-bit values, as settings files hold them.
class ValueCache
{
public:
    static constexpr int numParameters = 7; // 0 to 6; parameter 0 is never filled
    static constexpr int numGlobals = 12;
    static constexpr int numCurves = 11;
    static constexpr int missing = -1;

    ValueCache();

    int getItemParam (int parameter, int id) const;
    // False, storing nothing, for a value that does not fit its parameter.
    bool setItemParam (int parameter, int id, int value, ValueSource source = ValueSource::user);
    ItemSetting getItemSetting (int id) const;

    // Where a value came from; a missing value counts as assumed.
    ValueSource getItemSource (int parameter, int id) const;
    // True when the value is missing or only the editor's guess.
    bool isAssumed (int parameter, int id) const { return getItemSource (parameter, id) == ValueSource::assumed; }
    // True when the editor holds nothing but guesses for this control.
    bool isControlAssumed (int id) const;

    // "knob 1", "pad 3", "sustain pedal"...; "control N" for others.
    static juce::String describeControl (int id);

    // Controls that have a number (parameter 3), in ascending id order.
    std::vector<int> getControlsWithNumber() const;

    // The ids whose values a reply may store.
    bool isKnownItem (int id) const;

    // Setters answer false, storing nothing, for an index out of range or a
    // value that does not fit the setting.
    int getGlobal (int index) const;
    bool setGlobal (int index, int value, ValueSource source = ValueSource::user);
    ValueSource getGlobalSource (int index) const;
    int getCurve (int index) const;
    bool setCurve (int index, int value, ValueSource source = ValueSource::user);
    ValueSource getCurveSource (int index) const;

    // Refills parameters 1 to 6 with the default assignment of every control.
    // Globals and curves are left alone.
    void resetToDefaults (ValueSource source);

    // Forgets every control's values, leaving globals and curves alone.
    void clearItems();

    // What "Default Values" gives: the default assignment, global channel 1,
    // absolute knobs, fast knob acceleration and linear velocity curves.
    void applyDefaultValues();

    // Back to knowing nothing, as at the start: the default assignment and
    // zero globals and curves, all only assumed.
    void forgetEverything();

    // Every value with where it came from, to be put back as it was.
    class Snapshot;
    Snapshot takeSnapshot() const;
    // Puts back the values and where they came from.
    void restore (const Snapshot& snapshot);
    // Stores every value the snapshot gives, with where it came from; the
    // values it only assumes stay as they are here.
    void storeGivenValues (const Snapshot& snapshot);

    // Stores the pairs of a reply of this parameter for every known id; the
    // number of pairs the reply held is returned.
    int storeReplyPairs (int parameter, const juce::Array<int>& itemValuePairs);

    // Which control sends this controller number: the highest id among those
    // that share it, or -1. Reflects the numbers as of the last rebuild.
    int getControlForNumber (int number);
    void rebuildControlByNumber();

private:
    void rebuildControlByNumberLocked();

    struct Slot
    {
        juce::int16 value = 0;
        ValueSource source = ValueSource::assumed;
    };

    struct CachedValue
    {
        int value;
        ValueSource source;
    };

public:
    // Every value with where it came from, as it was when taken.
    class Snapshot
    {
    public:
        struct Held
        {
            int value = missing;
            ValueSource source = ValueSource::assumed;

            // Given, not only assumed: something Send would write.
            bool isGiven() const { return source != ValueSource::assumed; }
        };

        // A missing value is held as missing and assumed.
        Held getItem (int parameter, int id) const;
        Held getGlobal (int index) const;
        Held getCurve (int index) const;
        // Every id that holds any value.
        std::set<int> getIds() const;

    private:
        friend class ValueCache;
        std::map<int, CachedValue> itemParams[numParameters];
        std::array<Slot, numGlobals> globals {};
        std::array<Slot, numCurves> curves {};
    };

private:
    mutable juce::CriticalSection lock;
    Snapshot values;
    std::map<int, int> controlByNumber;
    std::set<int> knownItems;

    JUCE_DECLARE_NON_COPYABLE (ValueCache)
};
