/*
 * Compares the live cache against two baselines: what the keyboard holds, taken from the cache at
 * construction and again at keyboardHoldsCopy, and, once one is set, what the last file held. Only
 * values the cache was given count, and only for the controls, globals and curves that SendAll
 * sends. The counts and the per-item checks measure against the keyboard. hasUnsavedChanges needs
 * a value to differ from the keyboard and also from the last file, if there is one. Every query
 * takes a fresh snapshot, so no result is kept between calls.
 */
#include "link/CopyBaselines.h"

#include "link/SendAll.h"

#include <algorithm>

namespace
{
using Held = ValueCache::Snapshot::Held;

// A value Send would write that the baseline does not hold: given in the
// copy, and either a guess in the baseline or another value there.
bool differs (const Held& copy, const Held& baseline)
{
    // A value given as 5 differs from a guessed 5 in the baseline, while a guessed value in the
    // copy never differs, whatever the baseline holds.
    return copy.isGiven() && (! baseline.isGiven() || copy.value != baseline.value);
}
} // namespace

// The keyboard baseline starts equal to the copy, so a new object reports no changes.
CopyBaselines::CopyBaselines (const ValueCache& copyToCompare) : copy (copyToCompare), keyboard (copy.takeSnapshot()) {}

void CopyBaselines::keyboardHoldsCopy() { keyboard = copy.takeSnapshot(); }

void CopyBaselines::fileHoldsCopy() { lastFile = copy.takeSnapshot(); }

// Stores what a load actually read, which need not match the copy.
void CopyBaselines::fileHolds (ValueCache::Snapshot fileContent) { lastFile = std::move (fileContent); }

std::vector<int> CopyBaselines::changedControls (const Snapshot& now, const Snapshot& baseline)
{
    std::vector<int> changed;
    for (const int id : now.getIds())
    {
        if (! SendAll::isControlSent (id))
            continue;
        // Parameter 0 is never compared; the break lists each control at most once, however many
        // of its parameters differ.
        for (int p = 1; p < ValueCache::numParameters; ++p)
        {
            if (differs (now.getItem (p, id), baseline.getItem (p, id)))
            {
                changed.push_back (id);
                break;
            }
        }
    }
    return changed;
}

int CopyBaselines::changedGlobalsAndCurves (const Snapshot& now, const Snapshot& baseline)
{
    int count = 0;
    for (int index = 0; index < ValueCache::numGlobals; ++index)
        if (SendAll::isGlobalSent (index) && differs (now.getGlobal (index), baseline.getGlobal (index)))
            ++count;
    for (int index = 0; index < ValueCache::numCurves; ++index)
        if (SendAll::isCurveSent (index) && differs (now.getCurve (index), baseline.getCurve (index)))
            ++count;
    return count;
}

bool CopyBaselines::isControlChanged (int id) const
{
    const auto ids = getChangedControls();
    // The binary search assumes ascending ids, which holds only as far as getIds yields them in
    // that order.
    return std::binary_search (ids.begin(), ids.end(), id);
}

bool CopyBaselines::isGlobalChanged (int index) const
{
    // Looks up the global index directly, without building the control list.
    return SendAll::isGlobalSent (index) && differs (copy.takeSnapshot().getGlobal (index), keyboard.getGlobal (index));
}

bool CopyBaselines::isCurveChanged (int index) const
{
    return SendAll::isCurveSent (index) && differs (copy.takeSnapshot().getCurve (index), keyboard.getCurve (index));
}

std::vector<int> CopyBaselines::getChangedControls() const { return changedControls (copy.takeSnapshot(), keyboard); }

int CopyBaselines::countChangedGlobalsAndCurves() const { return changedGlobalsAndCurves (copy.takeSnapshot(), keyboard); }

int CopyBaselines::countChanges() const
{
    const auto now = copy.takeSnapshot();
    // One snapshot serves both counts, so they describe the same moment.
    return (int) changedControls (now, keyboard).size() + changedGlobalsAndCurves (now, keyboard);
}

bool CopyBaselines::hasUnsavedChanges() const
{
    const auto now = copy.takeSnapshot();
    // A value given as 7 counts when the keyboard holds 3 and no file was saved or loaded, but not
    // when the last file held 7.
    const auto unsaved = [this] (const Held& value, auto&& heldBy)
    { return differs (value, heldBy (keyboard)) && (! lastFile.has_value() || differs (value, heldBy (*lastFile))); };

    // Returns at the first unsaved value, checking controls first, then globals, then curves.
    for (const int id : now.getIds())
        if (SendAll::isControlSent (id))
            for (int p = 1; p < ValueCache::numParameters; ++p)
                if (unsaved (now.getItem (p, id), [p, id] (const Snapshot& s) { return s.getItem (p, id); }))
                    return true;

    for (int index = 0; index < ValueCache::numGlobals; ++index)
        if (SendAll::isGlobalSent (index) && unsaved (now.getGlobal (index), [index] (const Snapshot& s) { return s.getGlobal (index); }))
            return true;
    for (int index = 0; index < ValueCache::numCurves; ++index)
        if (SendAll::isCurveSent (index) && unsaved (now.getCurve (index), [index] (const Snapshot& s) { return s.getCurve (index); }))
            return true;
    return false;
}
