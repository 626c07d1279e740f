#pragma once

#include "link/ValueCache.h"

#include <optional>

// What the editor's copy is compared with, to tell the user what changed and
// what closing would lose. Two baselines:
//
// - what the keyboard holds, as far as the editor knows: the copy as the last
//   read-back left it, or as the last complete Send wrote it. The change
//   marks and "N changes not sent" count the values Send would write that
//   differ from it; saving a file does not clear them.
// - the copy as the last file saved or loaded left it.
//
// Closing, or reading the keyboard over the copy, would lose something only
// when a value of the copy differs from both: a change neither sent nor saved.
//
// Only what Send writes counts: a value the editor merely assumes, the pitch
// strip and the globals Send never writes are neither marked, counted nor
// asked about. Message thread (or the one thread a tool drives the manager on).
class CopyBaselines
{
public:
    explicit CopyBaselines (const ValueCache& copyToCompare);

    // The keyboard holds the copy now: its read-back ended (or started, with
    // the copy back to guesses), or a Send wrote it all.
    void keyboardHoldsCopy();
    // A file holds the copy now: it was saved from it.
    void fileHoldsCopy();
    // A file holds these values, the ones it gives: it was loaded.
    void fileHolds (ValueCache::Snapshot fileContent);

    // What differs from what the keyboard holds: a control by any of its
    // values Send writes, a global, a curve.
    bool isControlChanged (int id) const;
    bool isGlobalChanged (int index) const;
    bool isCurveChanged (int index) const;
    // The controls that differ, in ascending id order.
    std::vector<int> getChangedControls() const;
    int countChangedGlobalsAndCurves() const;
    // How many controls, globals and curves differ.
    int countChanges() const;

    // True when the copy holds a change neither sent nor saved.
    bool hasUnsavedChanges() const;

private:
    using Snapshot = ValueCache::Snapshot;

    static std::vector<int> changedControls (const Snapshot& copy, const Snapshot& baseline);
    static int changedGlobalsAndCurves (const Snapshot& copy, const Snapshot& baseline);

    const ValueCache& copy;
    Snapshot keyboard;
    std::optional<Snapshot> lastFile;

    JUCE_DECLARE_NON_COPYABLE (CopyBaselines)
};
