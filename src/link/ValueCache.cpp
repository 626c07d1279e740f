/*
 * Holds the editor's knowledge of the keyboard's control assignments, globals and curves, each
 * value tagged with its source, behind one critical section. Control values live in one map per
 * parameter inside a Snapshot, so takeSnapshot copies the whole state and restore or
 * storeGivenValues write it back in one locked step. Globals and curves sit in fixed arrays of
 * 16-bit slots. Every setter and storeReplyPairs checks values through ValueRules and refuses
 * rather than alters them. A number-to-control index is derived from parameter 3; it is rebuilt
 * after restore and storeGivenValues, and on first lookup when empty, but not by the other
 * writers.
 */
#include "link/ValueCache.h"

#include "link/ValueRules.h"
#include "protocol/OrvaneMidiMessage49.h"

#include <algorithm>
#include <iterator>
#include <optional>

namespace
{
// Chooses the mode, channel and option resetToDefaults gives a control; describeControl counts
// only knobs.
enum class ControlKind
{
    knob,
    strip,
    button,
    pad
};

// id is the item byte; number becomes parameter 3 of the default assignment.
struct DefaultControl
{
    int id;
    int number;
    ControlKind kind;
};

// The keyboard's controls and their default numbers.
constexpr DefaultControl defaultControls[] = {
    { 0x41, 1, ControlKind::strip },   // pitch strip
    { 0x40, 1, ControlKind::strip },   // modulation strip
    { 0x30, 7, ControlKind::knob },    // knob 1
    { 0x01, 74, ControlKind::knob },   // knob 2
    { 0x02, 71, ControlKind::knob },   // knob 3
    { 0x09, 76, ControlKind::knob },   // knob 4
    { 0x0B, 77, ControlKind::knob },   // knob 5
    { 0x0C, 93, ControlKind::knob },   // knob 6
    { 0x0D, 73, ControlKind::knob },   // knob 7
    { 0x0E, 75, ControlKind::knob },   // knob 8
    { 0x33, 114, ControlKind::knob },  // knob 9
    { 0x03, 18, ControlKind::knob },   // knob 10
    { 0x04, 19, ControlKind::knob },   // knob 11
    { 0x0A, 16, ControlKind::knob },   // knob 12
    { 0x05, 17, ControlKind::knob },   // knob 13
    { 0x06, 91, ControlKind::knob },   // knob 14
    { 0x07, 79, ControlKind::knob },   // knob 15
    { 0x08, 72, ControlKind::knob },   // knob 16
    { 0x20, 20, ControlKind::button }, // preset down
    { 0x21, 21, ControlKind::button }, // preset up
    { 0x70, 36, ControlKind::pad },    { 0x71, 37, ControlKind::pad },    { 0x72, 38, ControlKind::pad },
    { 0x73, 39, ControlKind::pad },    { 0x74, 40, ControlKind::pad },    { 0x75, 41, ControlKind::pad },
    { 0x76, 42, ControlKind::pad },    { 0x77, 43, ControlKind::pad }, // pads 1 to 8
    { 0x78, 22, ControlKind::button }, { 0x79, 23, ControlKind::button }, { 0x7A, 24, ControlKind::button },
    { 0x7B, 25, ControlKind::button }, { 0x7C, 26, ControlKind::button }, { 0x7D, 27, ControlKind::button },
    { 0x7E, 28, ControlKind::button }, { 0x7F, 29, ControlKind::button }, // pads 9 to 16
    { 0x50, 64, ControlKind::button },                                    // sustain pedal
};

constexpr int pitchStrip = 0x41;
constexpr int sustainPedal = 0x50;
// The channel value 65, which parameter 2 takes to mean the global channel; it equals pitchStrip
// only by number.
constexpr int followGlobalChannel = 0x41;

// Control modes used by the defaults.
constexpr int modeControl = 1;
constexpr int modeControlToggle = 8;
constexpr int modeMidiNote = 9;
constexpr int modePitchBend = 12;

// A control id is the item byte on the wire.
bool isValidId (int id) { return id >= 0 && id <= 127; }

// Serves both the globals and the curves arrays; a negative index fails.
template <typename Slots>
bool isValidIndex (const Slots& slots, int index)
{
    return juce::isPositiveAndBelow (index, (int) slots.size());
}

// Global indexes and values of "Default Values".
constexpr int globalRelativeMode = 2, globalMidiChannel = 6;
constexpr int curveKeyVelocity = 1, curvePadVelocity = 3, curveKnobAcceleration = 4;
constexpr int knobsAbsolute = 1, accelerationFast = 2, curveLinear = 0;
} // namespace

// Parameter numbers 1 to 6 map to the fields in wire order; any other gives -1, the same as
// missing.
int ItemSetting::get (int parameter) const
{
    switch (parameter)
    {
        case 1: return mode;
        case 2: return channel;
        case 3: return number;
        case 4: return minLsb;
        case 5: return maxMsb;
        case 6: return option;
        default: return -1;
    }
}

// Pitch strip 0x41 and the preset buttons 0x20 and 0x21 are outside these ranges, so
// storeReplyPairs never stores their values and they keep whatever resetToDefaults gave them.
ValueCache::ValueCache()
{
    for (int id = 0x01; id <= 0x0E; ++id)
        knownItems.insert (id);
    for (int id = 0x70; id <= 0x7F; ++id)
        knownItems.insert (id);
    for (int id = 0x30; id <= 0x34; ++id)
        knownItems.insert (id);
    knownItems.insert (0x40);
    knownItems.insert (0x50);

    // Globals and curves keep their default slots, 0 and assumed.
    resetToDefaults (ValueSource::assumed);
}

int ValueCache::getItemParam (int parameter, int id) const
{
    // Parameter 0 passes this check but its map is never filled, so it reads as missing.
    if (! juce::isPositiveAndBelow (parameter, numParameters))
        return missing;

    const juce::ScopedLock sl (lock);
    const auto& map = values.itemParams[parameter];
    const auto it = map.find (id);
    return it != map.end() ? it->second.value : missing;
}

ValueSource ValueCache::getItemSource (int parameter, int id) const
{
    if (! juce::isPositiveAndBelow (parameter, numParameters))
        return ValueSource::assumed;

    const juce::ScopedLock sl (lock);
    const auto& map = values.itemParams[parameter];
    const auto it = map.find (id);
    return it != map.end() ? it->second.source : ValueSource::assumed;
}

// A missing value counts as assumed, so an id with no values at all also gives true.
bool ValueCache::isControlAssumed (int id) const
{
    for (int p = 1; p < numParameters; ++p)
        if (! isAssumed (p, id))
            return false;
    return true;
}

// Does not touch controlByNumber: a new number (parameter 3) is not seen by getControlForNumber
// until the next rebuild.
bool ValueCache::setItemParam (int parameter, int id, int value, ValueSource source)
{
    if (! juce::isPositiveAndBelow (parameter, numParameters) || ! isValidId (id) || ! ValueRules::fitsControl (parameter, value))
        return false;

    const juce::ScopedLock sl (lock);
    values.itemParams[parameter][id] = { value, source };
    return true;
}

// The knob number is the position among knob entries in defaultControls, so id 0x01, the second
// knob entry, gives "knob 2". Pads 9 to 16 are buttons by kind but still named by the id range
// below.
juce::String ValueCache::describeControl (int id)
{
    int knob = 0;
    for (const auto& control : defaultControls)
    {
        if (control.kind == ControlKind::knob)
            ++knob;
        if (control.id == id && control.kind == ControlKind::knob)
            return "knob " + juce::String (knob);
    }

    // 0x70 gives "pad 1", 0x7F gives "pad 16".
    if (id >= 0x70 && id <= 0x7F)
        return "pad " + juce::String (id - 0x6F);

    switch (id)
    {
        case 0x40: return "modulation strip";
        case pitchStrip: return "pitch strip";
        case sustainPedal: return "sustain pedal";
        case 0x20: return "preset down button";
        case 0x21: return "preset up button";
        default: return "control " + juce::String (id);
    }
}

// Reads the snapshot's own maps, so no lock is needed; parameter out of range or no entry gives a
// missing, assumed Held.
ValueCache::Snapshot::Held ValueCache::Snapshot::getItem (int parameter, int id) const
{
    if (! juce::isPositiveAndBelow (parameter, numParameters))
        return {};
    const auto& map = itemParams[parameter];
    const auto it = map.find (id);
    return it != map.end() ? Held { it->second.value, it->second.source } : Held {};
}

ValueCache::Snapshot::Held ValueCache::Snapshot::getGlobal (int index) const
{
    return isValidIndex (globals, index) ? Held { globals[(size_t) index].value, globals[(size_t) index].source } : Held {};
}

ValueCache::Snapshot::Held ValueCache::Snapshot::getCurve (int index) const
{
    return isValidIndex (curves, index) ? Held { curves[(size_t) index].value, curves[(size_t) index].source } : Held {};
}

// Gathers ids across all parameter maps, so an id with only one value still appears.
std::set<int> ValueCache::Snapshot::getIds() const
{
    std::set<int> ids;
    for (const auto& map : itemParams)
        for (const auto& entry : map)
            ids.insert (entry.first);
    return ids;
}

// The number index is not part of the copy; restore derives it again.
ValueCache::Snapshot ValueCache::takeSnapshot() const
{
    const juce::ScopedLock sl (lock);
    return values;
}

// Replaces every value and source, then rebuilds the index under the same lock so no reader sees
// the two out of step.
void ValueCache::restore (const Snapshot& snapshot)
{
    const juce::ScopedLock sl (lock);
    values = snapshot;
    rebuildControlByNumberLocked();
}

// A merge: entries the snapshot only assumes, and ids it lacks, keep their current values here.
// Parameter 0 is skipped.
void ValueCache::storeGivenValues (const Snapshot& snapshot)
{
    const juce::ScopedLock sl (lock);
    for (int p = 1; p < numParameters; ++p)
        for (const auto& [id, held] : snapshot.itemParams[p])
            if (held.source != ValueSource::assumed)
                values.itemParams[p][id] = held;
    for (size_t i = 0; i < values.globals.size(); ++i)
        if (snapshot.globals[i].source != ValueSource::assumed)
            values.globals[i] = snapshot.globals[i];
    for (size_t i = 0; i < values.curves.size(); ++i)
        if (snapshot.curves[i].source != ValueSource::assumed)
            values.curves[i] = snapshot.curves[i];
    rebuildControlByNumberLocked();
}

ItemSetting ValueCache::getItemSetting (int id) const
{
    return { getItemParam (1, id), getItemParam (2, id), getItemParam (3, id),
             getItemParam (4, id), getItemParam (5, id), getItemParam (6, id) };
}

// Keys of the parameter 3 map, ascending because std::map is ordered; assumed numbers count too.
std::vector<int> ValueCache::getControlsWithNumber() const
{
    const juce::ScopedLock sl (lock);
    std::vector<int> ids;
    for (const auto& [id, number] : values.itemParams[3])
        ids.push_back (id);
    return ids;
}

bool ValueCache::isKnownItem (int id) const { return knownItems.count (id) > 0; }

int ValueCache::getGlobal (int index) const
{
    const juce::ScopedLock sl (lock);
    return isValidIndex (values.globals, index) ? values.globals[(size_t) index].value : missing;
}

// The lock is taken before the checks; fitsGlobal has limited the value to 16 bits, so the cast
// keeps it.
bool ValueCache::setGlobal (int index, int value, ValueSource source)
{
    const juce::ScopedLock sl (lock);
    if (! isValidIndex (values.globals, index) || ! ValueRules::fitsGlobal (index, value))
        return false;
    values.globals[(size_t) index] = { (juce::int16) value, source };
    return true;
}

ValueSource ValueCache::getGlobalSource (int index) const
{
    const juce::ScopedLock sl (lock);
    return isValidIndex (values.globals, index) ? values.globals[(size_t) index].source : ValueSource::assumed;
}

int ValueCache::getCurve (int index) const
{
    const juce::ScopedLock sl (lock);
    return isValidIndex (values.curves, index) ? values.curves[(size_t) index].value : missing;
}

bool ValueCache::setCurve (int index, int value, ValueSource source)
{
    const juce::ScopedLock sl (lock);
    if (! isValidIndex (values.curves, index) || ! ValueRules::fitsCurve (index, value))
        return false;
    values.curves[(size_t) index] = { (juce::int16) value, source };
    return true;
}

ValueSource ValueCache::getCurveSource (int index) const
{
    const juce::ScopedLock sl (lock);
    return isValidIndex (values.curves, index) ? values.curves[(size_t) index].source : ValueSource::assumed;
}

// Only these five globals and curves change; the others keep their value and source. Global
// channel value 0 is channel 1, as ValueRules words it. Each value here fits its rule, so none of
// the setters refuses.
void ValueCache::applyDefaultValues()
{
    resetToDefaults (ValueSource::defaults);
    setGlobal (globalMidiChannel, 0, ValueSource::defaults);
    setGlobal (globalRelativeMode, knobsAbsolute, ValueSource::defaults);
    setCurve (curveKnobAcceleration, accelerationFast, ValueSource::defaults);
    setCurve (curveKeyVelocity, curveLinear, ValueSource::defaults);
    setCurve (curvePadVelocity, curveLinear, ValueSource::defaults);
}

// Clearing the index too means a later getControlForNumber rebuilds from the empty maps and finds
// nothing.
void ValueCache::clearItems()
{
    const juce::ScopedLock sl (lock);
    for (auto& map : values.itemParams)
        map.clear();
    controlByNumber.clear();
}

// Parameters 1 to 6 are cleared first, so an id outside defaultControls loses every value;
// controlByNumber is left as it was.
void ValueCache::resetToDefaults (ValueSource source)
{
    const juce::ScopedLock sl (lock);

    for (int p = 1; p < numParameters; ++p)
        values.itemParams[p].clear();

    for (const auto& control : defaultControls)
    {
        // The base for every kind: control mode, the global channel, the table's number, range 0
        // to 127, option 0.
        ItemSetting setting { modeControl, followGlobalChannel, control.number, 0, 127, 0 };

        switch (control.kind)
        {
            case ControlKind::knob: setting.option = 1; break;
            // Example: pad 0x70 ends as mode 9, channel 9, number 36, range 0 to 127, option 1.
            case ControlKind::pad:
                setting.mode = modeMidiNote;
                setting.channel = 9;
                setting.option = 1;
                break;
            case ControlKind::button:
                setting.mode = modeControlToggle;
                setting.option = 1;
                // The sustain pedal alone among buttons keeps following the global channel.
                if (control.id != sustainPedal)
                    setting.channel = 0;
                break;
            case ControlKind::strip:
                // The modulation strip keeps control mode and option 0.
                if (control.id == pitchStrip)
                    setting.mode = modePitchBend;
                break;
        }

        for (int p = 1; p < numParameters; ++p)
            values.itemParams[p][control.id] = { setting.get (p), source };
    }
}

// resetToDefaults takes and releases the lock itself, so it is taken again here; the slots are
// filled with 0 and assumed.
void ValueCache::forgetEverything()
{
    resetToDefaults (ValueSource::assumed);
    const juce::ScopedLock sl (lock);
    values.globals.fill ({});
    values.curves.fill ({});
}

// An odd last element is ignored by the halving. The pair count is returned even when the
// parameter is out of range or pairs are skipped, and the index is not rebuilt. Example: parameter
// 3 with {0x01, 74, 0x41, 3} stores 74 for 0x01 from the keyboard, skips unknown 0x41, and returns
// 2.
int ValueCache::storeReplyPairs (int parameter, const juce::Array<int>& pairs)
{
    const int pairCount = pairs.size() / 2;
    if (! juce::isPositiveAndBelow (parameter, numParameters))
        return pairCount;

    const juce::ScopedLock sl (lock);
    for (int i = 0; i < pairCount; ++i)
    {
        const int id = pairs[2 * i];
        // A value that fits no setting of its kind stays as it was: the
        // keyboard's own, not read.
        if (isKnownItem (id) && ValueRules::fitsControl (parameter, pairs[2 * i + 1]))
        {
            values.itemParams[parameter][id] = { pairs[2 * i + 1], ValueSource::keyboard };
        }
    }
    return pairCount;
}

// Non-const because it may rebuild; when no control has a number the index stays empty and is
// rebuilt on each call.
int ValueCache::getControlForNumber (int number)
{
    const juce::ScopedLock sl (lock);
    if (controlByNumber.empty())
        rebuildControlByNumberLocked();

    const auto it = controlByNumber.find (number);
    return it != controlByNumber.end() ? it->second : missing;
}

void ValueCache::rebuildControlByNumber()
{
    const juce::ScopedLock sl (lock);
    rebuildControlByNumberLocked();
}

void ValueCache::rebuildControlByNumberLocked()
{
    // In ascending id order, so the highest id sharing a number wins.
    controlByNumber.clear();
    // Example: by default modulation strip 0x40 and pitch strip 0x41 both have number 1, so number
    // 1 maps to 0x41.
    for (const auto& [id, number] : values.itemParams[3])
        controlByNumber[number.value] = id;
}
