/*
 * Drives the editor's manager and connection against the simulated keyboard, one cycle at a time,
 * in a fixed order. plugInAndDetect changes the keyboard's settings and lets detection run to
 * connected; checkReadBack compares what the editor read with the keyboard; sendAndCheckMemory
 * sends one edit into a memory and compares the stored set; unplug pulls the cable. Detection
 * ticks come from advancing the manual clock and calling the manager's timer callback by hand,
 * with settle waiting for the virtual ports to go idle between steps. The first failing step ends
 * the cycle with its reason.
 */
#include "SoakRig.h"

namespace
{
// Bounds in detection ticks and real time: far beyond what one cycle needs,
// so that only a hang reaches them.
constexpr int maxDetectionTicks = 6;
// Bounds both waits: the ports going idle in settle and the message loop draining in
// flushMessageLoop.
constexpr int settleTimeoutMs = 5000;

// The controls a player changes on the keyboard itself between two cycles,
// and the one the user edits in the editor before sending.
constexpr int knob1 = 0x30, firstPad = 0x70, editedKnob = 0x01;
// Compared after a read-back, but skipped when comparing a memory the editor sent.
constexpr int pitchStrip = 0x41;

// The set the keyboard holds, against what the editor holds of it, for every
// control the editor knows, the global channel and the three curves the
// editor reads and sends; empty when they agree.
juce::String differences (const KeyboardModel::Settings& settings, const OrvaneManager49& manager, bool sentOnly)
{
    // Returns the first difference only, in this order: each control the manager knows, parameters
    // 1 to 6, then the global channel, then curves 1, 3 and 4.
    const auto& cache = manager.getCache();
    for (const auto& [id, setting] : settings.controls)
    {
        if (! manager.isKnownItem (id) || (sentOnly && id == pitchStrip))
            continue;

        for (int parameter = 1; parameter <= 6; ++parameter)
        {
            // For a sent memory, a parameter the cache marks as assumed is not compared.
            if (sentOnly && cache.isAssumed (parameter, id))
                continue;

            const int held = cache.getItemParam (parameter, id);
            // The setting is indexed by the parameter number itself, so its entry 0 is never
            // compared.
            if (held != setting[(size_t) parameter])
                return "control 0x" + juce::String::toHexString (id) + ", parameter " + juce::String (parameter) + ": the keyboard has "
                    + juce::String (setting[(size_t) parameter]) + ", the editor " + juce::String (held);
        }
    }

    constexpr int channel = OrvaneMidiMessage49::globalMidiChannel;
    if (settings.globals[(size_t) channel] != cache.getGlobal (channel))
        return "the global channel: the keyboard has " + juce::String (settings.globals[(size_t) channel]) + ", the editor "
            + juce::String (cache.getGlobal (channel));

    for (const int curve : { 1, 3, 4 })
        if (settings.curves[(size_t) curve] != cache.getCurve (curve))
            return "curve " + juce::String (curve) + ": the keyboard has " + juce::String (settings.curves[(size_t) curve])
                + ", the editor " + juce::String (cache.getCurve (curve));
    // Empty means agreement; callers test isNotEmpty.
    return {};
}
} // namespace

// No one answers in a soak: every dialog the editor shows is noted, and fails the cycle.
class SoakRig::Dialogs : public ::Dialogs
{
public:
    using ::Dialogs::showMessage;
    void showMessage (juce::MessageBoxIconType, const juce::String& title, const juce::String& text,
                      std::function<void()> onClosed) override
    {
        // Noted as "title: text", and the close callback is run at once so the code waiting on the
        // dialog goes on.
        shown.add (title + ": " + text);
        if (onClosed)
            onClosed();
    }
    // Every question is noted by its title and answered with the refusing choice: false, 0, or no
    // file.
    bool askOkCancel (juce::MessageBoxIconType, const juce::String& title, const juce::String&) override { return note (title), false; }
    int askChoice (juce::MessageBoxIconType, const juce::String& title, const juce::String&, const juce::StringArray&) override
    {
        return note (title), 0;
    }
    std::optional<juce::File> chooseFileToOpen (const juce::String& title, const juce::File&, const juce::String&) override
    {
        return note (title), std::nullopt;
    }
    std::optional<juce::File> chooseFileToSave (const juce::String& title, const juce::File&, const juce::String&) override
    {
        return note (title), std::nullopt;
    }
    bool runWithProgress (const juce::String& title, const juce::String&, int, ProgressTask&) override { return note (title), false; }

    // The rig never clears shown, so a dialog once noted fails every later check in
    // plugInAndDetect.
    void note (const juce::String& title) { shown.add (title); }
    juce::StringArray shown;
};

SoakRig::SoakRig (double replyLatencyMs)
{
    // As in the demo, which may run for hours: no record of the messages.
    ports.setRecording (false);
    keyboard.setRecording (false);

    // The keyboard after another device on the desk, so that the search
    // needs its tick to reach it.
    keyboard.unplug();
    ports.addInput ("Virtual Synth");
    ports.addOutput ("Virtual Synth");
    // Plugged back in before the connection exists, so cycle 0 finds it without plugging it in.
    keyboard.plugIn();
    keyboard.setReplyLatencyMs (replyLatencyMs);

    // Allowed for the rig's lifetime; the destructor turns them off only after the connection is
    // gone.
    OrvaneManager49::setMidiInputsAllowed (true);
    dialogs = std::make_unique<Dialogs>();
    // dialogs is made first because the connection is given a reference to it; the rig itself
    // serves as the connection's View.
    connection = std::make_unique<KeyboardConnection> (manager, history, *dialogs, static_cast<KeyboardConnection::View&> (*this));
    // The manager's keyboard events reach the connection through keyboardEvent below.
    manager.addListener (this);
}

SoakRig::~SoakRig()
{
    // The manager stops listening and the connection goes before inputs are disallowed again.
    manager.stopListening();
    connection.reset();
    OrvaneManager49::setMidiInputsAllowed (false);
}

juce::Result SoakRig::runCycle (int cycle)
{
    if (auto result = plugInAndDetect (cycle); result.failed())
        return result;
    if (auto result = checkReadBack(); result.failed())
        return result;
    if (auto result = sendAndCheckMemory (cycle); result.failed())
        return result;
    return unplug();
}

// Only the event kind is passed on; the three numbers are dropped.
void SoakRig::keyboardEvent (int event, int, int, int) { connection->keyboardEvent (event); }

//==============================================================================
juce::Result SoakRig::plugInAndDetect (int cycle)
{
    // What the player changed on the keyboard while it was away from the
    // editor: the read-back must bring it.
    keyboard.change (
        [cycle] (KeyboardModel& k)
        {
            // The values move with the cycle so that each read-back has something new: cycle 130
            // gives knob 2, pad 125, channel 2 and curve 1.
            k.working.controls[knob1][3] = cycle % 128;
            k.working.controls[firstPad][3] = 127 - cycle % 128;
            k.working.globals[OrvaneMidiMessage49::globalMidiChannel] = cycle % 16;
            k.working.curves[1] = cycle % 3;
        });

    // On cycle 0 the keyboard is still plugged in from the constructor, so the search is started
    // as the panel starts it; later cycles plug in after the last unplug and poll so the
    // connection sees the ports again.
    if (cycle == 0)
    {
        // As the settings panel starts.
        connection->handle (KeyboardConnection::Event::searchRequested);
    }
    else
    {
        keyboard.plugIn();
        connection->poll();
    }

    // Tested before any tick: plugging in alone must have started the probing.
    if (! manager.isProbing())
        return juce::Result::fail ("the editor did not start looking for the keyboard when it was plugged in");

    if (! tickUntil ([this] { return manager.isKeyboardDetected(); }, maxDetectionTicks))
        return juce::Result::fail ("the keyboard was not detected within " + juce::String (maxDetectionTicks) + " detection ticks");
    // The replies of the read-back are let in, then what they posted to the message thread is run,
    // before the state is judged.
    settle();
    flushMessageLoop();

    if (connection->getState() == KeyboardConnection::State::askingToRead)
        return juce::Result::fail ("the keyboard came back to edits that were sent, yet counted as not kept");
    if (! manager.isVorloDetected())
        return juce::Result::fail ("a keyboard was detected, but not as a Vorlo");

    // The search ends at a later tick and closes the inputs the read-back held.
    if (! tickUntil ([this] { return ! manager.isProbing(); }, maxDetectionTicks))
        return juce::Result::fail ("the search did not end after the keyboard was found");
    // The inputs' closing is posted to the message thread, so it is run here before they are
    // counted.
    flushMessageLoop();

    // One more poll after the search ended, so the connection takes in the manager's state before
    // it is checked.
    connection->poll();
    flushMessageLoop();
    if (! dialogs->shown.isEmpty())
        return juce::Result::fail ("the editor showed: " + dialogs->shown.joinIntoString ("; "));
    if (connection->getState() != KeyboardConnection::State::connected)
        return juce::Result::fail ("the editor sees the keyboard as " + KeyboardConnection::describe (connection->getState())
                                   + ", not connected");
    if (ports.getNumOpenInputs() != 0)
        return juce::Result::fail (juce::String (ports.getNumOpenInputs()) + " MIDI inputs stayed open after detection ended");
    return juce::Result::ok();
}

juce::Result SoakRig::checkReadBack() const
{
    const auto& readBack = manager.getReadBack();
    // Both are needed: not still reading, and marked complete.
    if (readBack.isReadingBack() || ! readBack.hasCompleted())
        return juce::Result::fail ("the read-back did not complete: " + juce::String (readBack.getRequestsSent()) + " of "
                                   + juce::String (ReadBackChain::numRequests) + " requests sent");
    if (readBack.getRequestsSent() != ReadBackChain::numRequests)
        return juce::Result::fail ("the read-back sent " + juce::String (readBack.getRequestsSent()) + " requests, not "
                                   + juce::String (ReadBackChain::numRequests));

    // inspect hands back what the lambda returns, here the working set by value.
    const auto working = keyboard.inspect ([] (const KeyboardModel& k) { return k.working; });
    if (const auto difference = differences (working, manager, false); difference.isNotEmpty())
        return juce::Result::fail ("the read-back does not hold the keyboard's settings: " + difference);
    return juce::Result::ok();
}

juce::Result SoakRig::sendAndCheckMemory (int cycle)
{
    // The user edits one knob and sends into the next memory, round the eight.
    const int memory = cycle % KeyboardModel::numMemories + 1;
    // For example, cycle 20 edits the knob to (140 + 3) % 128 = 15; the memory counts from 1,
    // never 0.
    const int editedNumber = (cycle * 7 + 3) % 128;
    manager.setNumber (editedKnob, editedNumber);

    const auto report = manager.sendAllToKeyboard (memory);
    if (! report.isComplete())
        return juce::Result::fail ("sending into memory " + juce::String (memory) + " failed: " + report.describeProblem (memory));
    // After a send that stored everything, the editor must count no edits as unsent.
    if (manager.getBaselines().countChanges() > 0)
        return juce::Result::fail ("a send that stored everything left changes counted as not sent");
    // The keyboard must finish the send before its memory is looked at.
    if (! settle())
        return juce::Result::fail ("the keyboard was still busy with the send after " + juce::String (settleTimeoutMs) + " ms");

    // Indexed by the memory number from 1; nothing when that memory holds no set.
    const auto stored = keyboard.inspect ([memory] (const KeyboardModel& k) { return k.memories[(size_t) memory]; });
    if (! stored.has_value())
        return juce::Result::fail ("the keyboard's memory " + juce::String (memory) + " holds nothing after the send");
    // Only what was sent is compared, so assumed parameters and the pitch strip are left out.
    if (const auto difference = differences (*stored, manager, true); difference.isNotEmpty())
        return juce::Result::fail ("the keyboard's memory " + juce::String (memory) + " does not hold what was sent: " + difference);
    if (stored->controls.at (editedKnob)[3] != editedNumber)
        return juce::Result::fail ("the user's edit did not reach the keyboard's memory " + juce::String (memory));
    return juce::Result::ok();
}

juce::Result SoakRig::unplug()
{
    keyboard.unplug();
    // The poll is what lets the connection see the ports gone.
    connection->poll();

    if (connection->getState() != KeyboardConnection::State::unplugged || ! manager.isKeyboardUnplugged())
        return juce::Result::fail ("pulling the cable was not seen as the keyboard unplugged");
    // A send to a keyboard that is gone must report failure.
    if (manager.sendLedState (ReadBackChain::firstLed, 0))
        return juce::Result::fail ("a message to the unplugged keyboard was reported as sent");
    return juce::Result::ok();
}

//==============================================================================
bool SoakRig::tickUntil (const std::function<bool()>& condition, int maxTicks)
{
    // The condition is tested before each tick, so one already true costs no tick; each tick waits
    // for idle ports, moves the clock one probe interval and runs the timer callback. With
    // maxTicks 6 there are at most six ticks.
    for (int i = 0; i < maxTicks && ! condition(); ++i)
    {
        settle();
        clock.advance (OrvaneManager49::probeIntervalMs);
        manager.timerCallback();
    }
    // A last settle lets the replies to the last tick in before the final test.
    settle();
    return condition();
}

// False when the ports are still busy after the timeout; only sendAndCheckMemory acts on it.
bool SoakRig::settle() const { return ports.waitUntilIdle (settleTimeoutMs); }

void SoakRig::flushMessageLoop()
{
    // Shared, so the posted lambda still has its flag if the wait below times out and this returns
    // first.
    auto done = std::make_shared<std::atomic<bool>> (false);
    // Queued behind what was posted before, so once it has run, that has run too.
    juce::MessageManager::callAsync ([done] { *done = true; });

    auto* messageManager = juce::MessageManager::getInstance();
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) settleTimeoutMs;
    // Dispatches in 1 ms slices until the flag is set or the deadline passes; a timeout returns
    // without a word.
    while (! *done && juce::Time::getMillisecondCounter() < deadline)
        messageManager->runDispatchLoopUntil (1);
}
