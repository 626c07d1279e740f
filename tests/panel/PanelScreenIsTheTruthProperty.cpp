/*
 * A rapidcheck property plays random sequences of user actions against the panel and a simulated
 * keyboard that a few random setting changes have altered. A Model shadows the editor's copy,
 * keeping each value with its source, together with two baselines: what the keyboard holds and
 * what the last file holds. After the first read-back and after every action, checkEverything
 * compares the cache, the widgets, the MIDI sent, the change marks, the quit prompt and a
 * save-and-load round trip against that model. Undo and redo are modelled as stacks of whole Model
 * snapshots, which noteStep fills before each recorded change.
 */
#include "documents/SettingsFile.h"
#include "panel/ChangeMarks.h"
#include "link/ValueRules.h"
#include "panel/ControlTable.h"
#include "panel/ModeRules.h"
#include "protocol/OrvaneMidiMessage49.h"
#include "support/DocumentFiles.h"
#include "support/PanelRig.h"

#include <rapidcheck.h>
#include <rapidcheck/gtest.h>

#include <cstdlib>

// One promise, walked along random sequences of what a user does with the
// editor against the simulated keyboard: the screen is the truth. After every
// step the boxes show what the editor holds, the editor holds what the
// keyboard, the user, a file or "Default Values" gave, and only that; a send
// stores exactly that; nothing malformed leaves for the keyboard; the marks
// count what the keyboard does not hold yet; closing asks exactly when a
// change is neither sent nor saved; and whatever the editor holds, the file
// it saves loads back as the same copy.
//
// The suite runs a fixed number of sequences; VORLO_PROPERTY_SEQUENCES runs
// more, and RC_PARAMS="seed=N" replays one run.
namespace
{
// The order must match the names table in showValue, which indexes it by the enumerator's value.
enum class Kind
{
    pick,     // a: which control
    choose,   // a: which box, b: which item
    defaults, // "Default Values"
    load,     // a: which file, b: its seed
    save,     // "Save..." into the scratch file
    send,     // a: the memory
    replug,   // a: 0 keeps the editor's values, 1 reads the keyboard
    undo,     // Ctrl+Z
    redo      // Ctrl+Y
};

struct Action
{
    Kind kind;
    // Both stay zero for kinds that use neither.
    int a = 0, b = 0;
};

// rapidcheck finds this overload by name to print an Action in a failing counterexample.
void showValue (const Action& action, std::ostream& os)
{
    // Same order as Kind; a new kind needs a name here as well.
    static const char* const names[] = { "pick", "choose", "defaults", "load", "save", "send", "replug", "undo", "redo" };
    os << names[(int) action.kind] << " (" << action.a << ", " << action.b << ")";
}

// The boxes a user can choose in: the selected control's, then the globals.
enum Box
{
    // Boxes up to optionBox belong to the selected control; chooseIn relies on this order to
    // ignore them when nothing is selected.
    modeBox,
    channelBox,
    numberBox,
    minBox,
    maxBox,
    optionBox,
    globalChannelBox,
    knobAccelBox,
    velocityCurveBox,
    padCurveBox,
    // Not a box but the count, used as the exclusive upper bound when choose actions are
    // generated.
    numBoxes
};

// Files a user may load: good ones, the last one saved, and bad ones.
enum FileKind
{
    someControls,
    lastSaved,
    valueThatFitsNothing,
    notSettings,
    notXml,
    // The count and exclusive generator bound; load returns at once if it ever receives it.
    numFileKinds
};

// The pitch strip's id: Send leaves its values alone, and its channel and number boxes must be
// disabled.
constexpr int pitchStrip = 0x41;
// The size given to gen::resize, so at most this many keyboard changes are generated per run.
constexpr int numKeyboardChanges = 6;

rc::Gen<Action> anAction()
{
    using namespace rc;
    // oneOf picks uniformly among its thirteen generators, so repeated entries weigh more: pick 2,
    // choose 3, undo 2, every other kind 1. inRange excludes its top, so a send gets memory 1 to 8
    // and a replug gets 0 or 1.
    return gen::oneOf (gen::construct<Action> (gen::just (Kind::pick), gen::inRange (0, 64), gen::just (0)),
                       gen::construct<Action> (gen::just (Kind::pick), gen::inRange (0, 64), gen::just (0)),
                       gen::construct<Action> (gen::just (Kind::choose), gen::inRange (0, (int) numBoxes), gen::inRange (0, 128)),
                       gen::construct<Action> (gen::just (Kind::choose), gen::inRange (0, (int) numBoxes), gen::inRange (0, 128)),
                       gen::construct<Action> (gen::just (Kind::choose), gen::inRange (0, (int) numBoxes), gen::inRange (0, 128)),
                       gen::construct<Action> (gen::just (Kind::defaults), gen::just (0), gen::just (0)),
                       gen::construct<Action> (gen::just (Kind::load), gen::inRange (0, (int) numFileKinds), gen::inRange (0, 1 << 20)),
                       gen::construct<Action> (gen::just (Kind::save), gen::just (0), gen::just (0)),
                       gen::construct<Action> (gen::just (Kind::send), gen::inRange (1, 9), gen::just (0)),
                       gen::construct<Action> (gen::just (Kind::replug), gen::inRange (0, 2), gen::just (0)),
                       gen::construct<Action> (gen::just (Kind::undo), gen::just (0), gen::just (0)),
                       gen::construct<Action> (gen::just (Kind::undo), gen::just (0), gen::just (0)),
                       gen::construct<Action> (gen::just (Kind::redo), gen::just (0), gen::just (0)));
}

// A change to the keyboard's own settings before the editor starts: a
// control's parameter set to a meaningful value, modes without an item of
// their own among them.
struct KeyboardChange
{
    // control is an index that run reduces modulo the number of table ids; parameter is 1 to 6.
    int control, parameter, value;
};

void showValue (const KeyboardChange& change, std::ostream& os)
{
    os << "control #" << change.control << " parameter " << change.parameter << " = " << change.value;
}

rc::Gen<KeyboardChange> aKeyboardChange()
{
    using namespace rc;
    // mapcat draws the parameter first, so the value generator can depend on it.
    return gen::mapcat (gen::inRange (1, 7),
                        [] (int parameter)
                        {
                            // Some fit no setting of their kind: the editor must
                            // leave those unread, as the keyboard has them.
                            const auto values = parameter == 1 ? gen::element (0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 20)
                                : parameter == 2               ? gen::element (0, 1, 9, 15, 16, 64, 65, 100, 126, 127)
                                                               : gen::inRange (0, 128);
                            // Indices 0 to 63; with fewer ids some controls are hit more often
                            // after the modulo in run.
                            return gen::construct<KeyboardChange> (gen::inRange (0, 64), gen::just (parameter), values);
                        });
}

// What the editor is expected to hold of one value, and where it came from.
struct Expected
{
    std::optional<int> value; // nothing: only the editor's guess
    ValueSource source = ValueSource::assumed;

    // Read from the keyboard counts too: an undo after a send may put back
    // what the keyboard had before, and Send writes it.
    bool isGiven() const { return value.has_value() && source != ValueSource::assumed; }
};

// The model: the editor's copy as the user's actions make it, and the two
// baselines it is compared with: what the keyboard holds, as the last
// read-back or send left it, and what the last file saved or loaded holds.
struct Model
{
    // By (id, parameter) for a control's values, (-1, index) for a global
    // and (-2, index) for a curve.
    using Values = std::map<std::pair<int, int>, Expected>;
    // Missing entries mean no value and an assumed source, the same as a default Expected.
    std::map<std::pair<int, int>, Expected> controls; // (id, parameter)
    std::map<int, Expected> globals, curves;

    // Uses map operator[], so looking up a missing key inserts an assumed entry with no value.
    Expected& at (int id, int parameter) { return controls[{ id, parameter }]; }

    // The keyboard holds the whole copy: it was read, or sent.
    void keyboardHoldsAll() { keyboard = sentValues(); }
    // A file holds the whole copy, or only what it gave.
    void fileHoldsAll() { file = sentValues(); }
    // Replaces the file baseline with exactly the given values; keys not in it count as not held
    // by the file.
    void fileHolds (Values given) { file = std::move (given); }

    // An undo or a redo puts back the values of another model, with where
    // they came from; the baselines stay.
    void takeValuesOf (const Model& other)
    {
        controls = other.controls;
        globals = other.globals;
        curves = other.curves;
    }

    // What Send writes, as given: every control's but the pitch strip's, the
    // global channel and three curves.
    Values sentValues() const
    {
        // Only given values are kept: a value the editor merely assumes never counts as sent,
        // marked or unkept.
        Values sent;
        for (const auto& [key, e] : controls)
            if (key.first != 0x41 && e.isGiven())
                sent[{ key.first, key.second }] = e;
        // Of the globals only index 6 is written; globals 2 and 3, which a read-back also fills,
        // never reach the marks.
        if (const auto g = globals.find (6); g != globals.end() && g->second.isGiven())
            sent[{ -1, 6 }] = g->second;
        for (const int c : { 1, 3, 4 })
            if (const auto found = curves.find (c); found != curves.end() && found->second.isGiven())
                sent[{ -2, c }] = found->second;
        return sent;
    }

    // A key absent from the baseline is a difference; only values are compared, so a keyboard
    // value re-chosen by the user with the same number is not.
    static bool differs (const Expected& now, const Values& baseline, const std::pair<int, int>& key)
    {
        const auto held = baseline.find (key);
        return held == baseline.end() || held->second.value != now.value;
    }

    // The marks: what Send would write that the keyboard does not hold.
    int changes() const
    {
        // Controls count once each, however many of their parameters differ, while each global or
        // curve counts alone.
        std::set<int> changedControls;
        int changed = 0;
        for (const auto& [key, e] : sentValues())
            if (differs (e, keyboard, key))
            {
                if (key.first >= 0)
                    changedControls.insert (key.first);
                else
                    ++changed;
            }
        // Example: the user sets parameters 3 and 4 of control 0x30 and the velocity curve, giving
        // 0 + 1 control + 1 curve = 2.
        return changed + (int) changedControls.size();
    }

    // Whether closing asks: a value Send would write that neither baseline holds.
    bool unkept() const
    {
        for (const auto& [key, e] : sentValues())
            if (differs (e, keyboard, key) && (! file.has_value() || differs (e, *file, key)))
                return true;
        return false;
    }

private:
    Values keyboard;
    // Empty until the first save or successful load; a read-back leaves it as it was.
    std::optional<Values> file;
};

// Built directly in each rapidcheck case rather than by gtest's runner, so TestBody is an empty
// override to make the class concrete and the destructor calls TearDown itself.
class ScreenIsTheTruth : public PanelRig
{
public:
    ~ScreenIsTheTruth() override { TearDown(); }
    void TestBody() override {}

    void run (const std::vector<KeyboardChange>& keyboardChanges, const std::vector<Action>& actions)
    {
        // Control ids in the table's order; actions and keyboard changes index into this list.
        ids.clear();
        for (const auto& [id, entry] : buildControlTable())
            ids.push_back (id);

        // Created and changed before createPanel, so the first read-back already sees the random
        // settings.
        keyboard = std::make_unique<SimulatedKeyboard> (ports);
        keyboard->change (
            [&] (KeyboardModel& k)
            {
                for (const auto& c : keyboardChanges)
                    k.working.controls[ids[(size_t) c.control % ids.size()]][(size_t) c.parameter] = c.value;
            });

        createPanel();
        RC_ASSERT (runMessageLoopUntil ([this] { return readBackFinished (*keyboard); }));
        // The tick ends the search and the poll updates the connection state, which must be
        // connected before the model is filled.
        tick(); // the search is over
        panel->getConnection().poll();
        flushMessageLoop();
        RC_ASSERT (panel->getConnection().getState() == KeyboardConnection::State::connected);
        modelReadBack();
        checkEverything ("the first read-back");

        for (const auto& action : actions)
        {
            // The step is described before it runs, so a failing check names the action that broke
            // it.
            std::ostringstream step;
            showValue (action, step);
            perform (action);
            checkEverything (step.str());
        }
    }

private:
    //==============================================================================
    void perform (const Action& action)
    {
        switch (action.kind)
        {
            // Picks by the hex text of the id, the same form the panel's pick helper takes in the
            // other tests.
            case Kind::pick: pick (juce::String::toHexString (ids[(size_t) action.a % ids.size()])); break;
            case Kind::choose: chooseIn ((Box) action.a, action.b); break;
            case Kind::defaults:
            {
                // Copied before the click, so undo has the model as it was before the defaults.
                const auto before = model;
                widgets().defaultValuesButton->triggerClick();
                flushMessageLoop();
                modelDefaults();
                noteStep (before);
                break;
            }
            case Kind::load: load ((FileKind) action.a, action.b); break;
            case Kind::save:
                // The save dialog is answered with the scratch file and an OK; the save must
                // succeed. Saving records no history step, since no value changes.
                dialogs.answerFile (savedFile);
                dialogs.answerOk (true);
                RC_ASSERT (panel->saveSettingsAs());
                model.fileHoldsAll();
                break;
            case Kind::send: send (action.a); break;
            case Kind::replug: replug (action.a == 1); break;
            // Undo moves a snapshot from undone to redone, and redo does the reverse.
            case Kind::undo: undoOrRedo (undone, redone, [this] { return panel->undo(); }); break;
            case Kind::redo: undoOrRedo (redone, undone, [this] { return panel->redo(); }); break;
        }
    }

    // What undo and redo put back: the model before each step, and after.
    void noteStep (const Model& before)
    {
        undone.push_back (before);
        redone.clear();
    }

    void undoOrRedo (std::vector<Model>& from, std::vector<Model>& to, const std::function<bool()>& press)
    {
        // The panel must refuse exactly when the model has no history left; for example, after one
        // choose, undone holds one model, so the first undo succeeds and the second must fail.
        const bool did = press();
        flushMessageLoop();
        RC_ASSERT (did == ! from.empty());
        if (! did)
            return;
        // The current model is saved for the opposite direction before it takes the older values;
        // the baselines stay as they were.
        to.push_back (model);
        model.takeValuesOf (from.back());
        from.pop_back();
    }

    juce::ComboBox* boxFor (Box box) const
    {
        const auto& w = widgets();
        switch (box)
        {
            case modeBox: return w.modeCombo.get();
            case channelBox: return w.channelCombo.get();
            case numberBox: return w.ccNumberCombo.get();
            case minBox: return w.minCombo.get();
            case maxBox: return w.maxCombo.get();
            // Of the four option boxes, the first visible one is the box; with none visible,
            // chooseIn does nothing.
            case optionBox:
                for (auto* b : { w.toggleOptionCombo.get(), w.encodingOptionCombo.get(), w.nrpnOptionCombo.get(), w.holdOptionCombo.get() })
                    if (b->isVisible())
                        return b;
                return nullptr;
            case globalChannelBox: return w.globalChannelCombo.get();
            case knobAccelBox: return w.knobAccelCombo.get();
            case velocityCurveBox: return w.velCurveCombo.get();
            case padCurveBox: return w.padCurveCombo.get();
            case numBoxes: break;
        }
        return nullptr;
    }

    // A choice as the user makes one: only in a box on show and enabled,
    // only of an item enabled, and only a change is a change.
    void chooseIn (Box which, int rawItem)
    {
        auto* box = boxFor (which);
        const int selected = panel->getSelectedControl();
        // Hidden, disabled or, for the control's boxes, unselected choices are not user actions
        // and leave the model untouched.
        if (box == nullptr || ! box->isEnabled() || (which <= optionBox && selected < 0))
            return;
        // The raw draw of 0 to 127 is folded onto the box's items; for example, 100 in a 16-item
        // box becomes index 4.
        const int item = rawItem % box->getNumItems();
        // The enabled check uses item + 1 as the item ID, matching boxes whose IDs run one above
        // their indices. Re-choosing the shown item records no step.
        if (! box->isItemEnabled (item + 1) || box->getSelectedItemIndex() == item)
            return;

        // Noted before choose, so undo returns to the model from before this choice.
        noteStep (model);
        choose (*box, item);

        // Every edit records a user source, replacing whatever source the value had.
        const auto edit = [] (Expected& e, int value) { e = { value, ValueSource::user }; };
        switch (which)
        {
            // Mode and channel items are mapped through ModeRules, while the number, range and
            // option store the item index itself.
            case modeBox: edit (model.at (selected, 1), ModeRules::itemIndexToMode (item)); break;
            case channelBox: edit (model.at (selected, 2), ModeRules::itemIndexToChannel (item)); break;
            case numberBox: edit (model.at (selected, 3), item); break;
            case minBox: edit (model.at (selected, 4), item); break;
            case maxBox: edit (model.at (selected, 5), item); break;
            case optionBox:
            {
                edit (model.at (selected, 6), item);
                // An option stores the mode its item shows.
                auto& mode = model.at (selected, 1);
                // An unknown mode becomes -1 for itemModeFor; a negative result leaves the mode as
                // it is.
                const int itemMode = ModeRules::itemModeFor (mode.value.value_or (-1));
                if (itemMode >= 0 && itemMode != *mode.value)
                    edit (mode, itemMode);
                break;
            }
            // Global 6 and curves 4, 1 and 3 are exactly the ones sentValues writes.
            case globalChannelBox: edit (model.globals[6], item); break;
            case knobAccelBox: edit (model.curves[4], item); break;
            case velocityCurveBox: edit (model.curves[1], item); break;
            case padCurveBox: edit (model.curves[3], item); break;
            case numBoxes: break;
        }
    }

    //==============================================================================
    void load (FileKind kind, int seed)
    {
        const auto before = model;
        // Seeded with the action's b, so a replayed run writes the same file.
        juce::Random random (seed);
        juce::String items;
        std::vector<std::tuple<int, int, int>> values; // what a good file gives
        std::vector<int> fileGlobals, fileCurves;
        // Indexed by parameter number; index 0 is never used.
        const char* const attributes[] = { "", "Mode", "Chan", "Num", "MinLSB", "MaxMSB", "Option" };

        juce::File file = scratch.file ("load.vorlo25");
        switch (kind)
        {
            case someControls:
            {
                // Writes 1 to 5 items; each parameter is included with one chance in two.
                for (int n = random.nextInt ({ 1, 6 }); --n >= 0;)
                {
                    const int id = ids[(size_t) random.nextInt ((int) ids.size())];
                    juce::String item = "<Item ID=\"" + juce::String (id) + "\"";
                    for (int p = 1; p <= 6; ++p)
                    {
                        if (! random.nextBool())
                            continue;
                        // Modes are 0 to 14; channels are 65 half the time, otherwise 0 to 15;
                        // other parameters are 0 to 127.
                        const int value = p == 1 ? random.nextInt (15)
                            : p == 2             ? (random.nextBool() ? 65 : random.nextInt (16))
                                                 : random.nextInt (128);
                        item << " " << attributes[p] << "=\"" << value << "\"";
                        values.emplace_back (id, p, value);
                    }
                    items << item << "/>";
                }
                file.replaceWithText ("<Settings><Items>" + items + "</Items></Settings>");
                break;
            }
            case lastSaved:
                // Before any save there is nothing to load, and the model and history stay
                // unchanged.
                if (! savedFile.existsAsFile())
                    return;
                file = savedFile;
                break;
            case valueThatFitsNothing:
            {
                const int id = ids[(size_t) random.nextInt ((int) ids.size())];
                const int p = random.nextInt ({ 1, 7 });
                // Out of range on either side, for example 16 to 1015 for a channel; the good item
                // for control 48 beside it must not save the file from being refused.
                const int value = random.nextBool() ? -1 - random.nextInt (100) : (p == 1 ? 15 : p == 2 ? 16 : 128) + random.nextInt (1000);
                file.replaceWithText ("<Settings><Items><Item ID=\"48\" Num=\"3\"/><Item ID=\"" + juce::String (id) + "\" " + attributes[p]
                                      + "=\"" + juce::String (value) + "\"/></Items></Settings>");
                break;
            }
            case notSettings: file.replaceWithText ("<html><Items><Item ID=\"48\" Num=\"3\"/></Items></html>"); break;
            case notXml: file.replaceWithText ("knob 1 on CC 3"); break;
            case numFileKinds: return;
        }

        // The last file saved holds what the editor was given then.
        if (kind == lastSaved)
        {
            ValueCache saved;
            // A fresh cache is cleared first, so isAssumed marks exactly what the saved file
            // leaves out.
            saved.forgetEverything();
            RC_ASSERT (SettingsFile::load (saved, file).wasOk());
            for (const int id : ids)
                for (int p = 1; p <= 6; ++p)
                    if (! saved.isAssumed (p, id))
                        values.emplace_back (id, p, saved.getItemParam (p, id));
            for (int g = 0; g < ValueCache::numGlobals; ++g)
                if (saved.getGlobalSource (g) != ValueSource::assumed)
                {
                    // File-given globals and curves are written into the model here, before the
                    // click; only good files reach this step.
                    model.globals[g] = { saved.getGlobal (g), ValueSource::file };
                    fileGlobals.push_back (g);
                }
            for (int c = 0; c < ValueCache::numCurves; ++c)
                if (saved.getCurveSource (c) != ValueSource::assumed)
                {
                    model.curves[c] = { saved.getCurve (c), ValueSource::file };
                    fileCurves.push_back (c);
                }
        }

        // Earlier dialogs are cleared, so the count below covers this load alone.
        dialogs.forgetShown();
        dialogs.answerFile (file);
        widgets().loadButton->triggerClick();
        flushMessageLoop();

        const bool good = kind == someControls || kind == lastSaved;
        RC_ASSERT (dialogs.countTitled ("File Problem") == (good ? 0 : 1));
        // A refused file must leave the model and the history untouched.
        if (! good)
            return;
        // given gathers only what the file supplied, so the file baseline does not claim values
        // the file left out.
        Model given;
        for (const auto& [id, p, value] : values)
            given.at (id, p) = model.at (id, p) = { value, ValueSource::file };
        for (const int index : fileGlobals)
            given.globals[index] = model.globals[index];
        for (const int index : fileCurves)
            given.curves[index] = model.curves[index];
        model.fileHolds (given.sentValues());
        // Noted after the values change, with the model from before the load.
        noteStep (before);
    }

    void send (int memory)
    {
        // The keyboard's own values before the send, which a memory must keep wherever the editor
        // gives nothing.
        const auto before = keyboard->inspect ([] (const KeyboardModel& k) { return k.working; });
        // Memories 1 to 8 are combo indices 0 to 7.
        choose (*widgets().memoryCombo, memory - 1);
        dialogs.forgetShown();
        widgets().sendButton->triggerClick();
        flushMessageLoop();
        // Waits until all MIDI is delivered, so the memory is inspected only after the whole send.
        RC_ASSERT (ports.waitUntilIdle());
        RC_ASSERT (dialogs.getShown().empty());
        // Sending records no history step, but the keyboard baseline now equals what was sent.
        model.keyboardHoldsAll();

        // What the memory holds: what the editor was given, otherwise the keyboard's own.
        const auto stored = keyboard->inspect ([=] (const KeyboardModel& k) { return k.memories[(size_t) memory]; });
        RC_ASSERT (stored.has_value());
        for (const int id : ids)
            for (int p = 1; p <= 6; ++p)
            {
                const auto& e = model.at (id, p);
                // The pitch strip always keeps the keyboard's values, even when the editor has
                // given it some.
                const int expected = e.isGiven() && id != pitchStrip ? *e.value : before.controls.at (id)[(size_t) p];
                RC_ASSERT (stored->controls.at (id)[(size_t) p] == expected);
            }
        const auto expectParameter = [] (const Expected& e, int own) { return e.isGiven() ? *e.value : own; };
        RC_ASSERT (stored->globals[6] == expectParameter (model.globals[6], before.globals[6]));
        for (const int c : { 1, 3, 4 })
            RC_ASSERT (stored->curves[(size_t) c] == expectParameter (model.curves[c], before.curves[(size_t) c]));
    }

    void replug (bool readTheKeyboard)
    {
        // The unplug must be polled and flushed before plugging in, so the panel sees the loss.
        keyboard->unplug();
        panel->getConnection().poll();
        flushMessageLoop();

        dialogs.forgetShown();
        // Decided from the model before the keyboard returns. For example, with unkept values and
        // choice 0, the dialog is shown and no read-back follows.
        const bool asks = model.unkept();
        const bool reads = ! asks || readTheKeyboard;
        const int readBacksBefore = readBacksStarted();
        // The answer is arranged in advance, for the "Keyboard Connected" question if it comes.
        dialogs.answerChoice (readTheKeyboard ? 1 : 0);
        keyboard->plugIn();
        // Waits, with the limit of 4000 given here, until the connection is searching again.
        RC_ASSERT (runMessageLoopUntil (
            [this]
            {
                auto& follower = panel->getConnection();
                follower.poll();
                return (follower.getState() == KeyboardConnection::State::searching);
            },
            4000));
        RC_ASSERT (runMessageLoopUntil ([this] { return manager().isKeyboardDetected() && ! manager().isKeyboardUnplugged(); }));
        if (asks)
            RC_ASSERT (runMessageLoopUntil ([this] { return dialogs.countTitled ("Keyboard Connected") == 1; }));
        RC_ASSERT (ports.waitUntilIdle());
        flushMessageLoop();

        if (reads)
        {
            // Exactly one new read-back must start, and it must finish before the model copies the
            // keyboard.
            RC_ASSERT (runMessageLoopUntil ([&] { return readBacksStarted() == readBacksBefore + 1 && readBackFinished (*keyboard); }));
            modelReadBack();
        }
        // The tick and poll end the search, so the counts below cover the whole reconnection.
        tick();
        panel->getConnection().poll();
        flushMessageLoop();
        RC_ASSERT (readBacksStarted() == readBacksBefore + (reads ? 1 : 0));
        RC_ASSERT (dialogs.countTitled ("Keyboard Connected") == (asks ? 1 : 0));
        RC_ASSERT (dialogs.getShown().size() == (asks ? 1u : 0u));
    }

    int readBacksStarted() const
    {
        // Each read-back is counted by the byte-exact controller-number request for item 0 that it
        // sends.
        const auto request = OrvaneMidiMessage49::createControllerNumberRequest (0);
        const auto received = keyboard->getReceivedMessages();
        return (int) std::count_if (received.begin(), received.end(),
                                    [&] (const juce::MidiMessage& m)
                                    {
                                        return m.getRawDataSize() == request.getRawDataSize()
                                            && std::memcmp (m.getRawData(), request.getRawData(), (size_t) request.getRawDataSize()) == 0;
                                    });
    }

    //==============================================================================
    void modelReadBack()
    {
        // The values start over; the last file is still what it was.
        model.takeValuesOf (Model {});
        // The keyboard's copy replaces the editor's, and its history.
        undone.clear();
        redone.clear();
        const auto own = keyboard->inspect ([] (const KeyboardModel& k) { return k.working; });
        // Used only to ask which items the cache knows.
        const ValueCache reader;
        for (const int id : ids)
            for (int p = 1; p <= 6; ++p)
            {
                const int value = own.controls.at (id)[(size_t) p];
                // Values of unknown items or values that fit no setting stay assumed, matching
                // what the editor leaves unread.
                model.at (id, p) = reader.isKnownItem (id) && ValueRules::fitsControl (p, value)
                                     ? Expected { value, ValueSource::keyboard }
                                     : Expected {};
            }
        // Globals 2 and 3 are modelled too, so checkTheEditorHoldsWhatItWasGiven also compares
        // them after a read-back.
        model.globals[6] = { own.globals[6], ValueSource::keyboard };
        model.globals[2] = { own.globals[2], ValueSource::keyboard };
        model.globals[3] = { own.globals[3], ValueSource::keyboard };
        for (const int c : { 1, 3, 4 })
            model.curves[c] = { own.curves[(size_t) c], ValueSource::keyboard };
        model.keyboardHoldsAll();
    }

    void modelDefaults()
    {
        // A separate cache with defaults applied tells which values the button must set.
        ValueCache defaults;
        defaults.applyDefaultValues();
        for (const int id : ids)
            for (int p = 1; p <= 6; ++p)
            {
                const int value = defaults.getItemParam (p, id);
                // A negative default means the control has none, so the model expects only a
                // guess.
                model.at (id, p) = value < 0 ? Expected {} : Expected { value, ValueSource::defaults };
            }
        // Globals and curves without a default keep whatever the model already held.
        for (int g = 0; g < ValueCache::numGlobals; ++g)
            if (defaults.getGlobalSource (g) == ValueSource::defaults)
                model.globals[g] = { defaults.getGlobal (g), ValueSource::defaults };
        for (int c = 0; c < ValueCache::numCurves; ++c)
            if (defaults.getCurveSource (c) == ValueSource::defaults)
                model.curves[c] = { defaults.getCurve (c), ValueSource::defaults };
    }

    //==============================================================================
    void checkEverything (const std::string& step)
    {
        // rapidcheck prints logged lines with a failing counterexample, naming the step that broke
        // a check.
        RC_LOG() << "after " << step << std::endl;
        checkTheEditorHoldsWhatItWasGiven();
        checkTheBoxesShowWhatTheEditorHolds();
        checkNothingMalformedLeft();
        checkClosingAsksExactlyWhenSomethingIsUnkept();
        checkTheMarksCountWhatTheKeyboardDoesNotHold();
        checkASavedFileLoadsBackAsTheCopy();
    }

    void checkTheMarksCountWhatTheKeyboardDoesNotHold()
    {
        // The label text must be exactly describeCount of the model's count, including its text
        // for zero.
        RC_ASSERT (widgets().changesLabel->getText() == ChangeMarks::describeCount (model.changes()));
    }

    // Whatever state the editor is in, the file it saves loads back: the same
    // values, each given or only assumed as it was.
    void checkASavedFileLoadsBackAsTheCopy()
    {
        // The live cache is written to text and read into a cleared cache, without touching any
        // file.
        const auto& copy = manager().getCache();
        const auto text = SettingsFile::toText (copy);
        ValueCache loaded;
        loaded.forgetEverything();
        const auto result = SettingsFile::loadFromData (loaded, text.toRawUTF8(), text.getNumBytesAsUTF8());
        RC_ASSERT (result.wasOk());

        // Assumed values must stay assumed, and only given values must match, so a guessed value
        // may come back different.
        const auto sameAs = [] (bool assumed, int value, bool loadedAssumed, int loadedValue)
        { return assumed == loadedAssumed && (assumed || value == loadedValue); };
        // Only controls with a number are compared; other controls are not checked.
        for (const int id : copy.getControlsWithNumber())
            for (int p = 1; p <= 6; ++p)
                RC_ASSERT (sameAs (copy.isAssumed (p, id), copy.getItemParam (p, id), loaded.isAssumed (p, id), loaded.getItemParam (p, id)));
        for (int g = 0; g < ValueCache::numGlobals; ++g)
            RC_ASSERT (sameAs (copy.getGlobalSource (g) == ValueSource::assumed, copy.getGlobal (g),
                               loaded.getGlobalSource (g) == ValueSource::assumed, loaded.getGlobal (g)));
        for (int c = 0; c < ValueCache::numCurves; ++c)
            RC_ASSERT (sameAs (copy.getCurveSource (c) == ValueSource::assumed, copy.getCurve (c),
                               loaded.getCurveSource (c) == ValueSource::assumed, loaded.getCurve (c)));
    }

    void checkTheEditorHoldsWhatItWasGiven()
    {
        const auto& cache = manager().getCache();
        for (const int id : ids)
            for (int p = 1; p <= 6; ++p)
            {
                const auto& e = model.at (id, p);
                // An assumed model entry only requires the cache to mark it assumed; a given one
                // must match in value and source.
                if (e.source == ValueSource::assumed)
                    RC_ASSERT (cache.isAssumed (p, id));
                else
                {
                    RC_ASSERT (cache.getItemParam (p, id) == *e.value);
                    RC_ASSERT (cache.getItemSource (p, id) == e.source);
                }
            }
        // Globals and curves are checked by value only, not by source.
        for (const auto& [g, e] : model.globals)
            if (e.source != ValueSource::assumed)
                RC_ASSERT (cache.getGlobal (g) == *e.value);
        for (const auto& [c, e] : model.curves)
            if (e.source != ValueSource::assumed)
                RC_ASSERT (cache.getCurve (c) == *e.value);
    }

    void checkTheBoxesShowWhatTheEditorHolds()
    {
        const auto& cache = manager().getCache();
        const auto& w = widgets();
        const auto shows = [] (juce::ComboBox& box, int value)
        {
            // An in-range value must be selected and shown; anything else, such as -1, must leave
            // the box with no selection.
            if (juce::isPositiveAndBelow (value, box.getNumItems()))
                return box.getSelectedItemIndex() == value && box.getText() == box.getItemText (value);
            return box.getSelectedItemIndex() == -1;
        };

        RC_ASSERT (shows (*w.globalChannelCombo, cache.getGlobal (6)));
        RC_ASSERT (shows (*w.knobAccelCombo, cache.getCurve (4)));
        RC_ASSERT (shows (*w.velCurveCombo, cache.getCurve (1)));
        RC_ASSERT (shows (*w.padCurveCombo, cache.getCurve (3)));

        const int id = panel->getSelectedControl();
        if (id < 0)
            return;

        const int mode = cache.getItemParam (1, id);
        const int modeItem = ModeRules::modeToItemIndex (mode);
        // A known mode without an item must show its name as text while nothing is selected.
        if (modeItem >= 0 || mode < 0)
            RC_ASSERT (shows (*w.modeCombo, modeItem));
        else
            RC_ASSERT (w.modeCombo->getText() == ModeRules::modeName (mode) && w.modeCombo->getSelectedItemIndex() == -1);

        RC_ASSERT (shows (*w.channelCombo, ModeRules::channelToItemIndex (cache.getItemParam (2, id))));
        // A channel other than the global one that has a name must show that name.
        if (const int channel = cache.getItemParam (2, id); channel != ModeRules::globalChannelValue)
            if (const auto named = ValueRules::namedChannel (channel); named.isNotEmpty())
                RC_ASSERT (w.channelCombo->getText() == named);
        // The number box names what the mode sends; where it sends no number, it shows none.
        const auto numberKind = ModeRules::numberKindFor (mode);
        const bool sendsNumber = numberKind != ModeRules::NumberKind::none;
        RC_ASSERT (w.ccNumberLabel->getText() == (numberKind == ModeRules::NumberKind::note ? "Note:" : "CC number:"));
        RC_ASSERT (shows (*w.ccNumberCombo, sendsNumber ? cache.getItemParam (3, id) : -1));
        RC_ASSERT (sendsNumber || w.ccNumberCombo->getText().isEmpty());
        RC_ASSERT (shows (*w.minCombo, cache.getItemParam (4, id)));
        RC_ASSERT (shows (*w.maxCombo, cache.getItemParam (5, id)));

        // The one option box the control and its mode call for, showing the option.
        const bool isKnob = buildControlTable().at ((juce::int16) id).isKnob;
        juce::ComboBox* expectedBox = nullptr;
        switch (ModeRules::optionBoxFor (mode, isKnob))
        {
            case ModeRules::OptionBox::toggle: expectedBox = w.toggleOptionCombo.get(); break;
            case ModeRules::OptionBox::encoding: expectedBox = w.encodingOptionCombo.get(); break;
            case ModeRules::OptionBox::nrpn: expectedBox = w.nrpnOptionCombo.get(); break;
            case ModeRules::OptionBox::hold: expectedBox = w.holdOptionCombo.get(); break;
            case ModeRules::OptionBox::none: break;
        }
        // Exactly one option box, or none, may be visible, and it must be the one boxFor finds.
        RC_ASSERT (boxFor (optionBox) == expectedBox);
        for (auto* b : { w.toggleOptionCombo.get(), w.encodingOptionCombo.get(), w.nrpnOptionCombo.get(), w.holdOptionCombo.get() })
            RC_ASSERT (b->isVisible() == (b == expectedBox));
        if (expectedBox != nullptr)
            RC_ASSERT (shows (*expectedBox, cache.getItemParam (6, id)));

        // What a send leaves alone cannot be changed.
        RC_ASSERT (w.channelCombo->isEnabled() == (id != pitchStrip));
        RC_ASSERT (w.ccNumberCombo->isEnabled() == (id != pitchStrip && sendsNumber));
    }

    void checkNothingMalformedLeft()
    {
        const auto received = keyboard->getReceivedMessages();
        // messagesChecked skips messages already checked after earlier steps, so each one is
        // checked once.
        for (size_t i = messagesChecked; i < received.size(); ++i)
        {
            const OrvaneMidiMessage49 message (received[i]);
            RC_ASSERT (message.hasOnlySevenBitData());
            // Only parameter responses carrying a value are range-checked; every message must keep
            // seven-bit data.
            if (message.isParameterResponse() && message.hasValue())
                RC_ASSERT (ValueRules::fitsControl (message.getParameter(), message.getValue()));
        }
        messagesChecked = received.size();
    }

    void checkClosingAsksExactlyWhenSomethingIsUnkept()
    {
        // Cancel is arranged beforehand, so a quit prompt keeps the editor open for the next step.
        RC_ASSERT (manager().getBaselines().hasUnsavedChanges() == model.unkept());
        dialogs.forgetShown();
        dialogs.answerChoice (0); // Cancel: the editor stays
        const bool closes = panel->confirmQuit();
        // confirmQuit closes without asking only when nothing is unkept; otherwise exactly one
        // "Unsaved Changes" dialog appears.
        RC_ASSERT (closes == ! model.unkept());
        RC_ASSERT (dialogs.countTitled ("Unsaved Changes") == (model.unkept() ? 1 : 0));
        dialogs.forgetShown();
    }

    // Created in run, after the control ids are known.
    std::unique_ptr<SimulatedKeyboard> keyboard;
    std::vector<int> ids;
    Model model;
    std::vector<Model> undone, redone;
    ScratchFolder scratch;
    // Initialised from scratch, which is declared first and so built first.
    juce::File savedFile = scratch.file ("saved.vorlo25");
    // Number of the keyboard's received messages already checked, carried across steps.
    size_t messagesChecked = 0;
};

int sequencesToRun()
{
    const char* asked = std::getenv ("VORLO_PROPERTY_SEQUENCES");
    // Non-numeric text gives atoi 0, which the max raises to one sequence; 40 when the variable is
    // unset.
    return asked != nullptr ? std::max (1, std::atoi (asked)) : 40;
}
} // namespace

TEST (ScreenIsTheTruth, AlongRandomSequencesOfWhatAUserDoes)
{
    auto params = rc::detail::configuration().testParams;
    params.maxSuccess = sequencesToRun();
    // Bounds how long the action vectors grow; the keyboard changes are sized separately.
    params.maxSize = 30; // actions per sequence, at most

    rc::detail::TestMetadata metadata;
    metadata.id = "ScreenIsTheTruth/AlongRandomSequencesOfWhatAUserDoes";
    metadata.description = metadata.id;

    // Each case draws new inputs and builds a fresh rig, so no state passes between sequences.
    const auto result = rc::detail::checkTestable (
        []
        {
            // resize fixes the generation size at numKeyboardChanges for this vector alone.
            const auto changes = *rc::gen::resize (numKeyboardChanges, rc::gen::container<std::vector<KeyboardChange>> (aKeyboardChange()));
            const auto actions = *rc::gen::container<std::vector<Action>> (anAction());
            ScreenIsTheTruth rig;
            rig.run (changes, actions);
        },
        metadata, params);

    // Any other result, such as a failure with its shrunk counterexample, is printed into a gtest
    // failure.
    if (! result.is<rc::detail::SuccessResult>())
    {
        std::ostringstream message;
        rc::detail::printResultMessage (result, message);
        FAIL() << message.str();
    }
}
