#include "firmware/UpdaterRunner.h"
#include "panel/ChangeMarks.h"
#include "panel/ControlTable.h"
#include "panel/KbdSettingComponentVorlo.h"
#include "sim/SimulatedBootLoader.h"
#include "sim/SimulatedKeyboard.h"
#include "support/IdleSkippingClock.h"
#include "support/MessageLoop.h"
#include "support/Midi.h"
#include "support/ScriptedDialogs.h"

#include <rapidcheck.h>
#include <rapidcheck/gtest.h>
#include <rapidcheck/state.h>

#include <cstdlib>

// The keyboard session as a musician meets it, in random interleavings: the
// keyboard plugged, pulled and plugged back, another model in its place, its
// replies dropped, late, stray or cut short, detection ticks and port polls,
// messages left open and modal dialogs with things happening under them,
// choices and undo during the read-back, the firmware update started,
// abandoned and run. After every step:
// - at most one of the question and the alerts is up, and never over another dialog;
// - an alert says only what is true when it shows;
// - a read-back ends, finished or told (or gives way to another, or to the update);
// - an undo never brings back values older than the last read-back;
// - the change marks agree with the editor's copy;
// - nothing reaches the keyboard that no one asked for: settings only from a send;
// - every step's work on the message loop ends.
//
// The suite runs a few sequences; VORLO_SESSION_SEQUENCES runs more, and
// RC_PARAMS="seed=N" replays one run.
namespace
{
using State = KeyboardConnection::State;
using M = OrvaneMidiMessage49;

const juce::String keyboardProblem = "Keyboard Problem";
const juce::String keyboardConnected = "Keyboard Connected";
constexpr int vorloModel = 4, ov49Model = 3;

// Fails the sequence, saying what did not hold; said on standard error as
// well, since a failure that depends on timing may not come back on replay.
void holds (bool condition, const juce::String& what)
{
    if (condition)
        return;
    std::cerr << "session: " << what << std::endl;
    RC_FAIL (what.toStdString());
}

// What the model knows of the world outside the editor: what the commands
// may do next. The keyboard's plugging is read off the keyboard itself,
// since the firmware update may unplug it or not.
struct World
{
    bool repliesHeld = false;
    bool interleaveUnderQuestion = false;
};

// The editor against a simulated keyboard and boot loader on virtual ports,
// beside a synth, with every dialog scripted and every alert checked as it
// comes up.
class Session
{
public:
    Session()
    {
        ports.addInput ("Synth");
        ports.addOutput ("Synth");
        keyboard = std::make_unique<SimulatedKeyboard> (ports);
        bootLoader = std::make_unique<SimulatedBootLoader> (ports, false);
        std::vector<juce::uint8> bytes (2 * SimulatedBootLoader::blockSize, 0x5A);
        firmware.getFile().replaceWithData (bytes.data(), bytes.size());

        dialogs.whileOpen ([this] (const ScriptedDialogs::Shown& shown) { dialogShown (shown); });
        OrvaneManager49::setMidiInputsAllowed (true);
        panel = std::make_unique<KbdSettingComponentVorlo> (KbdSettingComponentVorlo::Services { ports, dialogs, clock });
        connection().onTransition = [this] (State from, State to) { transition (from, to); };
        baseline = describeCopy();
        settle();
    }

    ~Session()
    {
        connection().onTransition = nullptr;
        panel.reset();
        OrvaneManager49::setMidiInputsAllowed (false);
    }

    KeyboardConnection& connection() { return panel->getConnection(); }
    OrvaneManager49& manager() { return panel->getManager(); }
    const PanelWidgets& widgets() const { return panel->getWidgets(); }

    // Lets what is on its way arrive and the message loop take it. Every
    // step ends here: a step whose work never ends fails.
    void settle()
    {
        // What the message loop does may send, and what arrives posts more.
        for (int round = 0; round < 2; ++round)
        {
            holds (ports.waitUntilIdle (5000), "the ports settle");
            auto done = std::make_shared<bool> (false);
            juce::MessageManager::callAsync ([done] { *done = true; });
            holds (runMessageLoopUntil ([done] { return *done; }, 5000), "the message loop settles");
        }
        holds (ports.waitUntilIdle (5000), "the ports settle");
    }

    void tick()
    {
        clock.sleep (OrvaneManager49::probeIntervalMs);
        manager().timerCallback();
    }

    void poll (bool afterAStepTime)
    {
        if (afterAStepTime)
            clock.sleep (ReadBackChain::stepTimeoutMs);
        connection().poll();
    }

    // What happens under a modal dialog or the question: the user waits
    // while the keyboard answers and the editor ticks.
    void somethingHappensUnder()
    {
        ports.releaseInputDelivery();
        ASSERT_SETTLES();
        keyboard->sendRaw (M::createCurveValue (2, 1));
        tick();
        poll (true);
        ASSERT_SETTLES();
    }

    //==============================================================================
    // What the panel shows and holds must hold after every step.
    void checkAfterStep (const juce::String& step)
    {
        holds (violations.isEmpty(), step + ": " + violations.joinIntoString ("; "));

        // The question and the alerts, never over another dialog, one at a time.
        int alertsUp = 0;
        for (const auto& held : dialogs.getHeldOpen())
            alertsUp += isSessionAlert (held) ? 1 : 0;
        holds (alertsUp <= 1, step + ": " + juce::String (alertsUp) + " of the question and the alerts up at once");

        // The marks agree with the copy, once no read-back fills it.
        if (connection().getState() != State::readingBack)
        {
            const int changes = manager().getBaselines().countChanges();
            holds (widgets().changesLabel->getText() == ChangeMarks::describeCount (changes),
                   step + ": the marks say \"" + widgets().changesLabel->getText() + "\" of " + juce::String (changes) + " changes");
        }

        // Settings reach the keyboard only from a send; a read-back ends
        // with the LEDs switched off, which it may.
        const auto received = keyboard->getReceivedMessages();
        for (size_t i = messagesChecked; i < received.size(); ++i)
        {
            const M message (received[i]);
            if (! message.isOwnSysEx() || message.matches (M::operationRequest, -1, -1, -1))
                continue;
            const bool ledOff = message.matches (M::operationValue, M::parameterItemValue, -1, 0) && message.getItem() >= 99
                && message.getItem() <= 106 && message.getValue() == 0;
            holds (ledOff || sending, step + " sent " + juce::String::toHexString (received[i].getRawData(), received[i].getRawDataSize()));
        }
        messagesChecked = received.size();
        sending = false;
    }

    // After the sequence: with the keyboard back and answering, and every
    // message read, the editor ends connected to it, or told why not.
    void checkTheEnd()
    {
        ports.releaseInputDelivery();
        keyboard->setDropsEveryNthReply (0);
        keyboard->setAnswersCutShort (false);
        dialogs.holdMessagesOpen (false);
        dialogs.closeMessages();
        settle();
        for (int i = 0; i < 8; ++i)
        {
            tick();
            poll (true);
            settle();
        }
        holds (readBacksUntold == 0, "a read-back that did not finish was not told");

        // How much of the session the sequence reached.
        RC_CLASSIFY (dialogs.countTitled (keyboardConnected) > 0, "asked before reading");
        RC_CLASSIFY (dialogs.countTitled (keyboardProblem) > 0, "a keyboard problem told");
        RC_CLASSIFY (dialogs.countTitled (UpdaterRunner::resultTitle) + dialogs.countTitled (UpdaterRunner::errorTitle) > 0,
                     "a firmware transfer");
        RC_CLASSIFY (readBacksCutShort > 0, "a read-back cut short");
        holds (connection().getState() != State::readingBack && connection().getState() != State::transferring,
               "the session ends " + KeyboardConnection::describe (connection().getState()));
    }

    //==============================================================================
    VirtualMidiPorts ports;
    ManualClock clock;
    ScriptedDialogs dialogs;
    std::unique_ptr<SimulatedKeyboard> keyboard;
    std::unique_ptr<SimulatedBootLoader> bootLoader;
    juce::TemporaryFile firmware { "VORLO_1.0.4.bin" };
    std::unique_ptr<KbdSettingComponentVorlo> panel;

    bool sending = false;  // the step sends: settings may reach the keyboard
    juce::String baseline; // the copy as the last read-back left it
    World world;

private:
    static bool isSessionAlert (const ScriptedDialogs::Shown& shown)
    {
        return shown.title == keyboardConnected
            || (shown.title == keyboardProblem
                && (shown.text == KeyboardConnection::keyboardNotDetectedText || shown.text == KeyboardConnection::readBackStalledText
                    || shown.text == KeyboardConnection::readBackCutOffText));
    }

    void ASSERT_SETTLES()
    {
        if (! ports.waitUntilIdle (5000))
            violations.add ("the ports did not settle under a dialog");
        flushMessageLoop();
    }

    // At the moment a dialog comes up.
    void dialogShown (const ScriptedDialogs::Shown& shown)
    {
        if (std::getenv ("VORLO_SESSION_TRACE") != nullptr)
            std::cerr << "  dialog: " << shown.title << ": " << shown.text.substring (0, 60) << std::endl;
        if (isSessionAlert (shown) && shown.over.isNotEmpty())
            violations.add (shown.title + " came up over " + shown.over);

        if (shown.text == KeyboardConnection::keyboardNotDetectedText && manager().isKeyboardDetected())
            violations.add ("the not-found alert while a keyboard is detected");
        if ((shown.text == KeyboardConnection::readBackStalledText || shown.text == KeyboardConnection::readBackCutOffText)
            && (manager().isReadingBack() || manager().getReadBack().hasCompleted()))
            violations.add ("a read-back told unfinished while one runs or after one completed");
        if (shown.title == keyboardProblem
            && (shown.text == KeyboardConnection::readBackStalledText || shown.text == KeyboardConnection::readBackCutOffText))
            readBacksUntold = 0;

        if (shown.title == keyboardConnected)
        {
            if (! manager().isVorloDetected() || ! manager().getBaselines().hasUnsavedChanges())
                violations.add ("the question with no Vorlo, or no edits, to ask about");
            if (world.interleaveUnderQuestion)
            {
                keyboard->sendRaw (juce::MidiMessage (vorloIdentity()));
                somethingHappensUnder();
            }
        }
        if (shown.title == UpdaterRunner::upgradeModeTitle && transferTakesPlace)
        {
            keyboard->unplug();
            bootLoader->plugIn();
            poll (false);
            ASSERT_SETTLES();
        }
        if (shown.title == UpdaterRunner::resultTitle)
            bootLoader->unplug();
        if (shown.title == "Please select the settings file you want to load...")
            somethingHappensUnder();
    }

    void transition (State from, State to)
    {
        if (from == State::readingBack && to != State::readingBack)
        {
            // A read-back ends read, told, or giving way to the update or to another model.
            if (! manager().getReadBack().hasCompleted() && to != State::transferring && manager().isVorloDetected())
            {
                ++readBacksUntold;
                ++readBacksCutShort;
            }
            if (manager().getReadBack().hasCompleted())
                readBacksUntold = 0;
            baseline = describeCopy();
        }
    }

public:
    static juce::MidiMessage vorloIdentity()
    {
        return midiBytes ({ 0xF0, 0x7E, 0x00, 0x06, 0x02, 0x00, 0x2F, 0x19, 0x02, 0x00, 0x04, 0x00, 1, 0, 3, 0, 0xF7 });
    }

    // Every value of the editor's copy with where it came from.
    juce::String describeCopy() const
    {
        const auto& cache = panel->getManager().getCache();
        juce::String text;
        for (const auto& [id, entry] : buildControlTable())
            for (int p = 1; p <= 6; ++p)
                text << id << "." << p << "=" << cache.getItemParam (p, id) << "/" << (int) cache.getItemSource (p, id) << " ";
        for (int g = 0; g < ValueCache::numGlobals; ++g)
            text << "g" << g << "=" << cache.getGlobal (g) << "/" << (int) cache.getGlobalSource (g) << " ";
        for (int c = 0; c < ValueCache::numCurves; ++c)
            text << "c" << c << "=" << cache.getCurve (c) << "/" << (int) cache.getCurveSource (c) << " ";
        return text;
    }

    bool transferTakesPlace = false;
    int readBacksUntold = 0, readBacksCutShort = 0;

private:
    juce::StringArray violations;
    size_t messagesChecked = 0;
};

using Command = rc::state::Command<World, Session>;

// A choice among a few, each as likely at any point of the sequence: the
// generators' own ranges grow with the sequence, and its first steps would
// otherwise see only the first few choices.
template <typename Gen>
auto evenly (Gen gen)
{
    return *rc::gen::resize (rc::kNominalSize, std::move (gen));
}

//==============================================================================
struct PlugIn : Command
{
    void run (const World&, Session& s) const override { s.keyboard->plugIn(); }
    void show (std::ostream& os) const override { os << "plug the keyboard in"; }
};

struct Unplug : Command
{
    void run (const World&, Session& s) const override { s.keyboard->unplug(); }
    void show (std::ostream& os) const override { os << "unplug the keyboard"; }
};

// Another model of the family on the same port, while it is unplugged.
struct SwapModel : Command
{
    bool vorlo = evenly (rc::gen::arbitrary<bool>());
    void run (const World&, Session& s) const override
    {
        if (! s.keyboard->isPluggedIn())
            s.keyboard->setModelNumber (vorlo ? vorloModel : ov49Model);
    }
    void show (std::ostream& os) const override { os << "an " << (vorlo ? "Vorlo" : "OV49") << " on its port when plugged back"; }
};

struct Tick : Command
{
    void run (const World&, Session& s) const override { s.tick(); }
    void show (std::ostream& os) const override { os << "detection tick"; }
};

struct Poll : Command
{
    bool afterAStepTime = evenly (rc::gen::arbitrary<bool>());
    void run (const World&, Session& s) const override { s.poll (afterAStepTime); }
    void show (std::ostream& os) const override { os << "poll the ports" << (afterAStepTime ? " a step time later" : ""); }
};

struct HoldReplies : Command
{
    void checkPreconditions (const World& world) const override { RC_PRE (! world.repliesHeld); }
    void apply (World& world) const override { world.repliesHeld = true; }
    void run (const World&, Session& s) const override { s.ports.holdInputDelivery(); }
    void show (std::ostream& os) const override { os << "the keyboard's replies are held up"; }
};

struct ReleaseReplies : Command
{
    int count = evenly (rc::gen::element (1, 2, 5, -1));
    void checkPreconditions (const World& world) const override { RC_PRE (world.repliesHeld); }
    void apply (World& world) const override { world.repliesHeld = count >= 0; }
    void run (const World&, Session& s) const override { s.ports.releaseInputDelivery (count); }
    void show (std::ostream& os) const override
    {
        os << "let " << (count < 0 ? juce::String ("every") : juce::String (count)) << " reply through";
    }
};

struct DropReplies : Command
{
    int every = evenly (rc::gen::element (0, 2, 4));
    void run (const World&, Session& s) const override { s.keyboard->setDropsEveryNthReply (every); }
    void show (std::ostream& os) const override { os << "drop every " << every << "th reply"; }
};

struct CutRepliesShort : Command
{
    bool cut = evenly (rc::gen::arbitrary<bool>());
    void run (const World&, Session& s) const override { s.keyboard->setAnswersCutShort (cut); }
    void show (std::ostream& os) const override { os << (cut ? "cut replies short" : "whole replies"); }
};

struct StrayReply : Command
{
    int which = evenly (rc::gen::inRange (0, 5));
    void run (const World&, Session& s) const override
    {
        const juce::MidiMessage strays[] = { Session::vorloIdentity(), M::createGlobalValue (5, 9), M::createCurveValue (0, 3),
                                             M::createValue (3, 0x30, 99, 0), M::createCurveValue (4, 2) };
        s.keyboard->sendRaw (strays[which]);
    }
    void show (std::ostream& os) const override { os << "stray reply #" << which; }
};

struct HoldMessagesOpen : Command
{
    bool hold = evenly (rc::gen::arbitrary<bool>());
    void run (const World&, Session& s) const override
    {
        s.dialogs.holdMessagesOpen (hold);
        if (! hold)
            s.dialogs.closeMessages();
    }
    void show (std::ostream& os) const override { os << (hold ? "leave message boxes open" : "close message boxes"); }
};

struct ClickSend : Command
{
    void run (const World&, Session& s) const override
    {
        s.sending = true;
        s.panel->getWidgets().sendButton->triggerClick();
    }
    void show (std::ostream& os) const override { os << "Send to Keyboard"; }
};

// A modal dialog, with the keyboard answering and the editor ticking under it.
struct LoadButCancel : Command
{
    void run (const World&, Session& s) const override
    {
        s.dialogs.forgetAnswers();
        s.dialogs.answerFile (std::nullopt);
        s.panel->getWidgets().loadButton->triggerClick();
        s.settle();
    }
    void show (std::ostream& os) const override { os << "Load..., cancelled after a while"; }
};

struct Choose : Command
{
    int control = evenly (rc::gen::element (0x30, 0x01, 0x70, 0x50));
    int box = evenly (rc::gen::inRange (0, 3));
    int item = evenly (rc::gen::inRange (0, 12));
    void run (const World&, Session& s) const override
    {
        s.panel->actionListenerCallback (juce::String::toHexString (control));
        const auto& w = s.panel->getWidgets();
        juce::ComboBox* boxes[] = { w.channelCombo.get(), w.ccNumberCombo.get(), w.globalChannelCombo.get() };
        boxes[box]->setSelectedItemIndex (item, juce::sendNotificationAsync);
    }
    void show (std::ostream& os) const override { os << "choose item " << item << " of box " << box << " for control " << control; }
};

struct Undo : Command
{
    void run (const World&, Session& s) const override
    {
        // With nothing left to undo, the copy is as the last read-back left
        // it, and never older.
        if (! s.panel->undo() && s.connection().getState() != State::readingBack)
            holds (s.describeCopy() == s.baseline, "with nothing left to undo, the copy is not the last read-back's");
    }
    void show (std::ostream& os) const override { os << "Ctrl+Z"; }
};

struct Redo : Command
{
    void run (const World&, Session& s) const override { s.panel->redo(); }
    void show (std::ostream& os) const override { os << "Ctrl+Y"; }
};

struct AnswerNextQuestion : Command
{
    int choice = evenly (rc::gen::element (KeyboardConnection::keepTheEditorsValues, KeyboardConnection::readTheKeyboard));
    bool interleave = evenly (rc::gen::arbitrary<bool>());
    void apply (World& world) const override { world.interleaveUnderQuestion = interleave; }
    void run (const World&, Session& s) const override
    {
        s.dialogs.forgetAnswers();
        s.dialogs.answerChoice (choice);
    }
    void show (std::ostream& os) const override
    {
        os << "the next question is answered " << (choice == KeyboardConnection::readTheKeyboard ? "read" : "keep")
           << (interleave ? ", with a detection under it" : "");
    }
};

// Closing the window asks exactly when the marks show changes (no file is saved or
// loaded here), and Cancel keeps it open.
struct TryToClose : Command
{
    void run (const World&, Session& s) const override
    {
        s.dialogs.forgetAnswers();
        s.dialogs.answerChoice (0); // Cancel
        const int askedBefore = s.dialogs.countTitled ("Unsaved Changes");
        const bool marked = s.widgets().changesLabel->getText().isNotEmpty();
        const bool unkept = s.manager().getBaselines().hasUnsavedChanges();
        const bool closes = s.panel->confirmQuit();
        const bool asked = s.dialogs.countTitled ("Unsaved Changes") > askedBefore;
        holds (asked == unkept && closes == ! unkept,
               "closing asked " + juce::String ((int) asked) + " over unkept edits " + juce::String ((int) unkept));
        if (s.connection().getState() != State::readingBack)
            holds (asked == marked,
                   "closing asked " + juce::String ((int) asked) + " where the marks say \"" + s.widgets().changesLabel->getText() + "\"");
    }
    void show (std::ostream& os) const override { os << "close the window, then Cancel"; }
};

struct UpgradeFirmware : Command
{
    int how = evenly (rc::gen::inRange (0, 3)); // 0: no file chosen, 1: cancelled at the question, 2: transferred
    void run (const World&, Session& s) const override
    {
        s.dialogs.forgetAnswers();
        s.dialogs.answerFile (how == 0 ? std::nullopt : std::optional<juce::File> (s.firmware.getFile()));
        s.dialogs.answerOk (how == 2);
        s.transferTakesPlace = how == 2;
        // A transfer that hears nothing (its answers held up) goes on until
        // the user gives up on it.
        const double giveUpAt = juce::Time::getMillisecondCounterHiRes() + 1000.0;
        s.dialogs.cancelProgressWhen ([giveUpAt] { return juce::Time::getMillisecondCounterHiRes() > giveUpAt; });
        s.panel->getWidgets().firmwareButton->triggerClick();
        s.settle();
        s.transferTakesPlace = false;
    }
    void show (std::ostream& os) const override
    {
        const char* hows[] = { "Upgrade firmware..., no file chosen", "Upgrade firmware..., cancelled at the question",
                               "Upgrade firmware..., transferred" };
        os << hows[how];
    }
};

struct CheckedCommands
{
    // Runs each command, then lets the world settle and checks what must hold.
    template <typename Cmd>
    struct Checked : Cmd
    {
        void run (const World& world, Session& s) const override
        {
            std::ostringstream name;
            Cmd::show (name);
            if (std::getenv ("VORLO_SESSION_TRACE") != nullptr)
                std::cerr << "step: " << name.str() << " (" << KeyboardConnection::describe (s.connection().getState()) << ")" << std::endl;
            Cmd::run (world, s);
            s.settle();
            s.checkAfterStep (name.str());
        }
    };
};

template <typename Cmd>
using C = CheckedCommands::Checked<Cmd>;

int sequencesToRun()
{
    const char* asked = std::getenv ("VORLO_SESSION_SEQUENCES");
    return asked != nullptr ? std::max (1, std::atoi (asked)) : 30;
}
} // namespace

TEST (KeyboardSession, HoldsItsPromisesAlongRandomInterleavings)
{
    auto params = rc::detail::configuration().testParams;
    params.maxSuccess = sequencesToRun();
    params.maxSize = 40; // steps per sequence, at most

    rc::detail::TestMetadata metadata;
    metadata.id = "KeyboardSession/HoldsItsPromisesAlongRandomInterleavings";
    metadata.description = metadata.id;

    const auto result = rc::detail::checkTestable (
        []
        {
            World world;
            Session session;
            rc::state::check (
                world, session,
                rc::state::gen::execOneOfWithArgs<C<PlugIn>, C<Unplug>, C<SwapModel>, C<Tick>, C<Tick>, C<Poll>, C<Poll>, C<HoldReplies>,
                                                  C<ReleaseReplies>, C<ReleaseReplies>, C<DropReplies>, C<CutRepliesShort>, C<StrayReply>,
                                                  C<HoldMessagesOpen>, C<ClickSend>, C<LoadButCancel>, C<Choose>, C<Choose>, C<Undo>,
                                                  C<Redo>, C<AnswerNextQuestion>, C<UpgradeFirmware>, C<TryToClose>>());
            session.checkTheEnd();
        },
        metadata, params);

    if (result.is<rc::detail::SuccessResult>())
        rc::detail::printResultMessage (result, std::cout);
    else
    {
        std::ostringstream message;
        rc::detail::printResultMessage (result, message);
        FAIL() << message.str();
    }
}
