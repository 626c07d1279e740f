/*
 * Runs every flow of the editor and of vorloctl against a simulated keyboard and boot loader under
 * each of nine faults, as one parameterised gtest over the expectations table. Each cell applies
 * its fault through applyFault, runs the flow through runFlow under a Watchdog bounded by
 * flowBoundMs, then destroys the panel and waits for the virtual ports to go idle. Only then are
 * the results checked: the text told against the cell's string, the keyboard's kept state against
 * a snapshot taken before the flow (judged by Holds), and every received message against
 * malformation. The panel, the keyboard, the boot loader and vorloctl all share the fixture's
 * VirtualMidiPorts, clock and scripted dialogs.
 */
#include "calibration/PadCalibrationDialog.h"
#include "firmware/UpdaterRunner.h"
#include "panel/KbdSettingComponentVorlo.h"
#include "protocol/OrvaneMidiMessage49.h"
#include "sim/SimulatedBootLoader.h"
#include "sim/SimulatedKeyboard.h"
#include "support/Display.h"
#include "support/DocumentFiles.h"
#include "support/IdleSkippingClock.h"
#include "support/MessageLoop.h"
#include "support/ScriptedDialogs.h"
#include "support/VorloctlRun.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <regex>
#include <thread>

// Every flow of the editor and of vorloctl against the simulated keyboard in
// trouble: each cell states what the user is told, what the keyboard ends up
// holding, that the flow ended within its bound, and that nothing malformed
// reached the keyboard.

namespace
{
// The seven flows a cell can run; runFlow maps each to its run method, and nameOf gives the name
// that labels the cell.
enum class Flow
{
    detection,
    readBack,
    sendToKeyboard,
    padCalibration,
    firmwareUpdate,
    toolRead,
    toolSend
};

// applyFault turns each fault into settings on both the keyboard and the boot loader, except
// controlFlood, which only starts the keyboard moving its controls.
enum class Fault
{
    silent,
    latency1ms,
    latency50ms,
    latency2500ms,
    everyThirdReplyDropped,
    wrongAnswers,
    otherDeviceId,
    unpluggedMidway,
    controlFlood
};

// The returned names become part of gtest parameter names and of the Watchdog's label, so they
// must stay unique and use only letters and digits.
const char* nameOf (Flow flow)
{
    switch (flow)
    {
        case Flow::detection: return "Detection";
        case Flow::readBack: return "ReadBack";
        case Flow::sendToKeyboard: return "SendToKeyboard";
        case Flow::padCalibration: return "PadCalibration";
        case Flow::firmwareUpdate: return "FirmwareUpdate";
        case Flow::toolRead: return "ToolRead";
        case Flow::toolSend: return "ToolSend";
    }
    // Reached only for a value outside the enumerators, since the switch covers all seven.
    return "";
}

const char* nameOf (Fault fault)
{
    switch (fault)
    {
        case Fault::silent: return "Silent";
        case Fault::latency1ms: return "Latency1ms";
        case Fault::latency50ms: return "Latency50ms";
        case Fault::latency2500ms: return "Latency2500ms";
        case Fault::everyThirdReplyDropped: return "EveryThirdReplyDropped";
        case Fault::wrongAnswers: return "WrongAnswers";
        case Fault::otherDeviceId: return "AnswersOnAnotherDeviceId";
        case Fault::unpluggedMidway: return "UnpluggedMidway";
        case Fault::controlFlood: return "FloodOf10000ControlMovesASecond";
    }
    // Reached only for a value outside the enumerators, since the switch covers all nine.
    return "";
}

// What the keyboard keeps across a power cycle: what a flow may change.
struct KeptState
{
    // checkKeyboardHolds indexes this by memory number (sendMemory or toolSendMemory), so the size
    // is one more than the number of memories.
    std::array<std::optional<KeyboardModel::Settings>, KeyboardModel::numMemories + 1> memories;
    std::array<int, KeyboardModel::numPads> storedPadGains {};

    // Both fields are compared whole, so a change to any memory other than the expected one fails
    // a whole-state check.
    bool operator== (const KeptState& other) const { return memories == other.memories && storedPadGains == other.storedPadGains; }
};

KeptState keptStateOf (const SimulatedKeyboard& keyboard)
{
    // The lambda copies both arrays out of the model by value, so the snapshot does not follow
    // later changes on the keyboard.
    return keyboard.inspect ([] (const KeyboardModel& k) { return KeptState { k.memories, k.storedPadGains }; });
}

//==============================================================================
// Whether a message the keyboard received is whole and well formed: no SysEx
// data byte of 0x80 or more, each dialect message as long as its kind, and
// channel messages with all their bytes. Empty when it is.
juce::String malformation (const juce::MidiMessage& message)
{
    const auto* raw = message.getRawData();
    const int size = message.getRawDataSize();
    const auto hex = juce::String::toHexString (raw, size);

    if (size == 0)
        return "an empty message";

    // A channel or system message must be exactly as long as its status byte says: a note-on
    // (0x90) must have three bytes, so a two-byte one is reported as cut short.
    if (raw[0] != 0xF0)
        return size == juce::MidiMessage::getMessageLengthFromFirstByte (raw[0]) ? juce::String() : "cut short: " + hex;

    // F0 F7 alone (two bytes) is refused here, as is anything without the end byte.
    if (size < 3 || raw[size - 1] != 0xF7)
        return "SysEx without its end: " + hex;
    for (int i = 1; i < size - 1; ++i)
        if (raw[i] >= 0x80)
            return "SysEx data byte of 0x80 or more: " + hex;

    // 0x7E marks a universal non-realtime SysEx; the identity request F0 7E <device> 06 01 F7 is
    // six bytes.
    if (raw[1] == 0x7E)
        return size == 6 ? juce::String() : "identity request of the wrong length: " + hex;

    // The three-byte manufacturer ID sits in bytes 1 to 3, and byte 5 must be 0x42. Byte 4 is not
    // checked, so any value there passes.
    if (size < 7 || raw[1] != 0x00 || raw[2] != 0x2F || raw[3] != 0x19 || raw[5] != 0x42)
        return "SysEx of no known kind: " + hex;

    // The operation byte at index 6 fixes the length: 11 for a request, 12 for a value, 10 to 46
    // for names, and 9 for either command.
    switch (raw[6])
    {
        case OrvaneMidiMessage49::operationRequest: return size == 11 ? juce::String() : "request of the wrong length: " + hex;
        case OrvaneMidiMessage49::operationValue: return size == 12 ? juce::String() : "value of the wrong length: " + hex;
        case OrvaneMidiMessage49::operationNames: return size >= 10 && size <= 46 ? juce::String() : "names of the wrong length: " + hex;
        case OrvaneMidiMessage49::operationMemoryCommand05:
        case OrvaneMidiMessage49::operationStoreToMemory: return size == 9 ? juce::String() : "command of the wrong length: " + hex;
        default: return "unknown operation: " + hex;
    }
}

// Ends the process when a flow outlives its bound: a hang shows as a
// failure that names the cell, not as a test that never returns.
class Watchdog
{
public:
    // The thread starts in the initialiser list. It is declared last, so cell, mutex, wakeUp and
    // ended are already built when watch first reads them.
    Watchdog (juce::String cellToName, int boundMs) : cell (std::move (cellToName)), thread ([this, boundMs] { watch (boundMs); }) {}

    // Setting ended under the lock, then notifying, lets a watcher that is waiting wake at once. A
    // watcher that has not yet begun waiting sees the predicate true and returns without waiting.
    ~Watchdog()
    {
        {
            const std::lock_guard<std::mutex> lock (mutex);
            ended = true;
        }
        wakeUp.notify_all();
        // Joining here means a Watchdog's scope lasts exactly as long as the flow it guards.
        thread.join();
    }

private:
    void watch (int boundMs)
    {
        std::unique_lock<std::mutex> lock (mutex);
        // wait_for with a predicate returns false only when the bound elapsed with ended still
        // false. Spurious wake-ups are absorbed by the predicate.
        if (! wakeUp.wait_for (lock, std::chrono::milliseconds (boundMs), [this] { return ended; }))
        {
            std::cerr << "HANG: " << cell << " did not end within " << boundMs << " ms" << std::endl;
            // abort ends the whole test binary, so a hang cannot silently block later cells.
            std::abort();
        }
    }

    const juce::String cell;
    std::mutex mutex;
    std::condition_variable wakeUp;
    bool ended = false;
    std::thread thread;
};

// The firmware file of the matrix: three blocks of a pattern.
std::vector<juce::uint8> firmwareBytes()
{
    // Three whole blocks, so the boot loader can hold one or two of them as a partial image.
    std::vector<juce::uint8> bytes (3 * SimulatedBootLoader::blockSize);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = (juce::uint8) ((i * 7 + 3) & 0xFF);
    return bytes;
}

//==============================================================================
// What a cell ends in.
enum class Holds
{
    unchanged,    // every memory and the stored pad gains as before the flow
    whatWasSent,  // the memory sent to holds the editor's settings; nothing else changed
    userGains,    // the stored pad gains are the keyboard's own, with the user's edit
    wholeImage,   // the boot loader holds the whole firmware file, byte for byte
    partialImage, // the boot loader holds part of the file and has not confirmed it
    noImage       // the boot loader received no data at all
};

// One row of the table and one test parameter; PrintTo and the instantiation's name function label
// it by flow and fault.
struct Expected
{
    // The flow the cell runs.
    Flow flow;
    // The fault applied before or during the flow.
    Fault fault;
    juce::String told; // every dialog after the flow began, "Title: text" each, " | " between
    // What the keyboard or boot loader must hold once the flow is over.
    Holds holds;
};

// Each string must match the texts built by dialogsShown, runTool, runPadCalibration or
// runDetection exactly, character for character.
const juce::String notDetected =
    "Keyboard Problem: The keyboard has not been detected. Please correct the problem and try again.\n\n"
    "To try again, check that the keyboard is plugged in with its USB cable, or plug it into another port. There is nothing to "
    "press: the editor watches the MIDI ports and finds the keyboard as soon as it answers. To try the editor without the "
    "keyboard, start the demo, vorlo-control-center-demo: it plays a simulated keyboard.";
const juce::String readBackStalled =
    "Keyboard Problem: Reading the keyboard's settings did not finish: the keyboard stopped answering. The settings that were "
    "not read are shown greyed, and \"Send to Keyboard\" leaves the keyboard's own values for them alone.";
const juce::String readBackCutOff =
    "Keyboard Problem: Reading the keyboard's settings did not finish: the keyboard was unplugged. The settings that were "
    "not read are shown greyed, and \"Send to Keyboard\" leaves the keyboard's own values for them alone.";
const juce::String readBackComplete = "read: every setting";
const juce::String storedInMemory1 = "notice: Stored in memory 1";
// The "N" is what withSentCountAsN puts in place of the count actually sent. The 208 and memory 1
// follow the editor's send with sendMemory.
const juce::String sendFailed = "Keyboard Problem: Sending to the keyboard failed: only N of 208 settings reached it, and nothing was "
                                "stored into memory 1. Check that the keyboard is connected, then send again.";
const juce::String padsApplied = "pads: all read | applied";
// Appended to both pad texts that report unread pads.
const juce::String unreadPadsAdvice = " Apply and OK leave their gains on the keyboard as they are, unless you move their sliders.";
const juce::String noPadRead =
    "pads: The keyboard gave none of the pad gains: every pad shows the default, 64/64." + unreadPadsAdvice + " | applied";
// Tied to runPadCalibration's applyFault (4); a different count there changes which pads this
// lists.
const juce::String padsUnplugged =
    "pads: The gains of pads 4, 5, 6, 7 and 8 could not be read from the keyboard: they show the default, 64/64." + unreadPadsAdvice
    + " | Keyboard Problem: The pad gains could not be sent to the keyboard, so they were not stored. Check "
      "that the keyboard is plugged in, then try again.";
// The upgrade-mode dialog followed by the title-only progress dialog. Every firmware outcome below
// starts with these two.
const juce::String firmwareAsked =
    juce::String (UpdaterRunner::upgradeModeTitle) + ": " + UpdaterRunner::upgradeModeText + " | Upgrading firmware, please wait...";
const juce::String firmwareDone = firmwareAsked + " | Firmware Update Result: The burn process completed without error";
const juce::String firmwareFailed = firmwareAsked
    + " | Firmware Update Error: The burn process completed, but there was an error\n\nThe firmware on the keyboard is now "
      "incomplete: please run the firmware update again.";
// The error without the "incomplete" sentence, for cells whose boot loader received no data.
const juce::String firmwareFailedBeforeData =
    firmwareAsked + " | Firmware Update Error: The burn process completed, but there was an error";
const juce::String firmwareCanceled = firmwareAsked + " | Firmware Update Error: The burn process has been canceled";
// The command word is part of the message, so read and send cells expect different text.
juce::String toolNoKeyboard (const char* command)
{
    return "exit 1: vorloctl " + juce::String (command) + ": No keyboard answered. Make sure it is connected and switched on.\n";
}
// runTool appends nothing when stderr is empty, so any stderr output at all fails a cell that
// expects this.
const juce::String toolReadOk = "exit 0";
const juce::String toolSendOk = "exit 0";
// 220 settings and memory 2 belong to runToolSend's file and toolSendMemory.
const juce::String toolSendFailed =
    "exit 1: vorloctl send: Sending to the keyboard failed: only N of 220 settings reached it, and nothing was stored into "
    "memory 2. Check that the keyboard is connected, then send again.\n";

// How many values left before the cable came out races the ports' delivery
// under real pacing: a cell says N. The panel's own tests count it exactly.
juce::String withSentCountAsN (const juce::String& told)
{
    // "only 37 of 208" becomes "only N of 208"; every such run in the text is replaced.
    return std::regex_replace (told.toStdString(), std::regex ("only [0-9]+ of"), "only N of");
}

// The number of requests sent before the stall varies by fault: the table expects 7 for wrong
// answers and 5 when the keyboard is unplugged after six messages.
juce::String toolStalled (int requestsSent)
{
    return "exit 1: vorloctl read: The keyboard stopped answering while its settings were read (" + juce::String (requestsSent)
        + " of 12 requests sent). Nothing was written.\n";
}

// clang-format off
const Expected expectations[] = {
    { Flow::detection,      Fault::silent,                 notDetected,              Holds::unchanged },
    { Flow::detection,      Fault::latency1ms,             "found: 1.0.3.0",         Holds::unchanged },
    { Flow::detection,      Fault::latency50ms,            "found: 1.0.3.0",         Holds::unchanged },
    { Flow::detection,      Fault::latency2500ms,          "found: 1.0.3.0",         Holds::unchanged },
    { Flow::detection,      Fault::everyThirdReplyDropped, "found: 1.0.3.0",         Holds::unchanged },
    { Flow::detection,      Fault::wrongAnswers,           "found: 1.0.3.0",         Holds::unchanged },
    { Flow::detection,      Fault::otherDeviceId,          "found: 1.0.3.0",         Holds::unchanged },
    { Flow::detection,      Fault::unpluggedMidway,        notDetected,              Holds::unchanged },
    { Flow::detection,      Fault::controlFlood,           "found: 1.0.3.0",         Holds::unchanged },

    { Flow::readBack,       Fault::silent,                 notDetected,              Holds::unchanged },
    { Flow::readBack,       Fault::latency1ms,             readBackComplete,         Holds::unchanged },
    { Flow::readBack,       Fault::latency50ms,            readBackComplete,         Holds::unchanged },
    { Flow::readBack,       Fault::latency2500ms,          readBackComplete,          Holds::unchanged },
    { Flow::readBack,       Fault::everyThirdReplyDropped, readBackComplete,          Holds::unchanged },
    { Flow::readBack,       Fault::wrongAnswers,           readBackStalled,          Holds::unchanged },
    { Flow::readBack,       Fault::otherDeviceId,          readBackComplete,         Holds::unchanged },
    { Flow::readBack,       Fault::unpluggedMidway,        readBackCutOff,           Holds::unchanged },
    { Flow::readBack,       Fault::controlFlood,           readBackComplete,         Holds::unchanged },

    { Flow::sendToKeyboard, Fault::silent,                 storedInMemory1,          Holds::whatWasSent },
    { Flow::sendToKeyboard, Fault::latency1ms,             storedInMemory1,          Holds::whatWasSent },
    { Flow::sendToKeyboard, Fault::latency50ms,            storedInMemory1,          Holds::whatWasSent },
    { Flow::sendToKeyboard, Fault::latency2500ms,          storedInMemory1,          Holds::whatWasSent },
    { Flow::sendToKeyboard, Fault::everyThirdReplyDropped, storedInMemory1,          Holds::whatWasSent },
    { Flow::sendToKeyboard, Fault::wrongAnswers,           storedInMemory1,          Holds::whatWasSent },
    { Flow::sendToKeyboard, Fault::otherDeviceId,          storedInMemory1,          Holds::whatWasSent },
    { Flow::sendToKeyboard, Fault::unpluggedMidway,        sendFailed,               Holds::unchanged },
    { Flow::sendToKeyboard, Fault::controlFlood,           storedInMemory1,          Holds::whatWasSent },

    { Flow::padCalibration, Fault::silent,                 noPadRead,                Holds::userGains },
    { Flow::padCalibration, Fault::latency1ms,             padsApplied,              Holds::userGains },
    { Flow::padCalibration, Fault::latency50ms,            padsApplied,              Holds::userGains },
    { Flow::padCalibration, Fault::latency2500ms,          padsApplied,                Holds::userGains },
    { Flow::padCalibration, Fault::everyThirdReplyDropped, padsApplied,              Holds::userGains },
    { Flow::padCalibration, Fault::wrongAnswers,           noPadRead,                Holds::userGains },
    { Flow::padCalibration, Fault::otherDeviceId,          padsApplied,              Holds::userGains },
    { Flow::padCalibration, Fault::unpluggedMidway,        padsUnplugged,            Holds::unchanged },
    { Flow::padCalibration, Fault::controlFlood,           padsApplied,              Holds::userGains },

    { Flow::firmwareUpdate, Fault::silent,                 firmwareCanceled,         Holds::noImage },
    { Flow::firmwareUpdate, Fault::latency1ms,             firmwareDone,             Holds::wholeImage },
    { Flow::firmwareUpdate, Fault::latency50ms,            firmwareDone,             Holds::wholeImage },
    { Flow::firmwareUpdate, Fault::latency2500ms,          firmwareFailedBeforeData, Holds::noImage },
    { Flow::firmwareUpdate, Fault::everyThirdReplyDropped, firmwareFailed,           Holds::partialImage },
    { Flow::firmwareUpdate, Fault::wrongAnswers,           firmwareFailedBeforeData, Holds::noImage },
    { Flow::firmwareUpdate, Fault::otherDeviceId,          firmwareCanceled,         Holds::noImage },
    { Flow::firmwareUpdate, Fault::unpluggedMidway,        firmwareFailed,           Holds::partialImage },
    { Flow::firmwareUpdate, Fault::controlFlood,           firmwareDone,             Holds::wholeImage },

    { Flow::toolRead,       Fault::silent,                 toolNoKeyboard ("read"),  Holds::unchanged },
    { Flow::toolRead,       Fault::latency1ms,             toolReadOk,               Holds::unchanged },
    { Flow::toolRead,       Fault::latency50ms,            toolReadOk,               Holds::unchanged },
    { Flow::toolRead,       Fault::latency2500ms,          toolReadOk,               Holds::unchanged },
    { Flow::toolRead,       Fault::everyThirdReplyDropped, toolReadOk,               Holds::unchanged },
    { Flow::toolRead,       Fault::wrongAnswers,           toolStalled (7),          Holds::unchanged },
    { Flow::toolRead,       Fault::otherDeviceId,          toolReadOk,               Holds::unchanged },
    { Flow::toolRead,       Fault::unpluggedMidway,        toolStalled (5),          Holds::unchanged },
    { Flow::toolRead,       Fault::controlFlood,           toolReadOk,               Holds::unchanged },

    { Flow::toolSend,       Fault::silent,                 toolNoKeyboard ("send"),  Holds::unchanged },
    { Flow::toolSend,       Fault::latency1ms,             toolSendOk,               Holds::whatWasSent },
    { Flow::toolSend,       Fault::latency50ms,            toolSendOk,               Holds::whatWasSent },
    { Flow::toolSend,       Fault::latency2500ms,          toolSendOk,               Holds::whatWasSent },
    { Flow::toolSend,       Fault::everyThirdReplyDropped, toolSendOk,               Holds::whatWasSent },
    { Flow::toolSend,       Fault::wrongAnswers,           toolSendOk,               Holds::whatWasSent },
    { Flow::toolSend,       Fault::otherDeviceId,          toolSendOk,               Holds::whatWasSent },
    { Flow::toolSend,       Fault::unpluggedMidway,        toolSendFailed,           Holds::unchanged },
    { Flow::toolSend,       Fault::controlFlood,           toolSendOk,               Holds::whatWasSent },
};
// clang-format on

void PrintTo (const Expected& cell, std::ostream* os) { *os << nameOf (cell.flow) << " x " << nameOf (cell.fault); }

// Copies the table, so the instantiation gets one parameter per row in table order.
std::vector<Expected> everyCell() { return std::vector<Expected> (std::begin (expectations), std::end (expectations)); }

// The longest any cell may take; the slowest honest one, pad calibration
// against a keyboard 2.5 s late, takes about 10 s.
constexpr int flowBoundMs = 45000;
// Past this a flow that waits on the message loop is taken as stuck.
// A keyboard that answers after 2.5 s takes about 35 s to read whole.
constexpr int settleBoundMs = 60000;
// Memory number of the editor's send, matching storedInMemory1 and sendFailed.
constexpr int sendMemory = 1;
// Memory number of vorloctl send, matching toolSendFailed. It differs from sendMemory, so the two
// flows' checks look at different memories.
constexpr int toolSendMemory = 2;
// Zero-based, used both as the slider index and as the index into storedPadGains.
constexpr int editedPad = 2;
// The gain the user sets on editedPad before applying.
constexpr int editedGain = 100;
} // namespace

//==============================================================================
class FaultMatrix : public ::testing::TestWithParam<Expected>
{
protected:
    // Stopping the flood first keeps control moves from reaching a panel that is being destroyed.
    void TearDown() override
    {
        keyboard.stopMovingControls();
        panel.reset();
        // A static switch that outlives the fixture, put back after every cell so that each cell
        // starts from the same setting.
        OrvaneManager49::setMidiInputsAllowed (false);
    }

    Flow flow() const { return GetParam().flow; }
    Fault fault() const { return GetParam().fault; }

    // Sets the fault on the keyboard (and on the boot loader, for the
    // firmware). An unplugged keyboard vanishes on the n-th message from now.
    void applyFault (int unplugAfterMessages)
    {
        // Defaults stand for the boot loader's healthy behaviour; only the fault's own fields
        // change.
        SimulatedBootLoader::Behaviour behaviour;
        switch (fault())
        {
            case Fault::silent:
                keyboard.setSilent (true);
                behaviour.silentToSync = true;
                break;
            case Fault::latency1ms:
                keyboard.setReplyLatencyMs (1.0);
                behaviour.latencyMs = 1.0;
                break;
            case Fault::latency50ms:
                keyboard.setReplyLatencyMs (50.0);
                behaviour.latencyMs = 50.0;
                break;
            case Fault::latency2500ms:
                keyboard.setReplyLatencyMs (2500.0);
                behaviour.latencyMs = 2500.0;
                break;
            case Fault::everyThirdReplyDropped:
                keyboard.setDropsEveryNthReply (3);
                behaviour.dropEveryNthAnswer = 3;
                break;
            case Fault::wrongAnswers:
                // Wrong answers differ by device: the keyboard cuts its answers short, and the
                // boot loader echoes a block count off by one.
                keyboard.setAnswersCutShort (true);
                behaviour.countEchoOffset = 1;
                break;
            case Fault::otherDeviceId:
                keyboard.setAnswerDeviceId (0x05);
                // The boot loader answers one channel away from where it should.
                behaviour.channel = SimulatedBootLoader::answerChannel + 1;
                break;
            case Fault::unpluggedMidway:
                // Counts from the moment of this call, so flows that open a healthy panel first do
                // not spend the count on detection.
                keyboard.unplugAfterReceiving (unplugAfterMessages);
                behaviour.unplugAfterBlock = 1;
                break;
            case Fault::controlFlood: keyboard.startMovingControls (10000.0); break;
        }
        // Set in every case, so a fault that leaves the boot loader alone still applies its
        // default behaviour.
        bootLoader.setBehaviour (behaviour);
    }

    //==============================================================================
    // The editor finds the keyboard and reads it; a healthy keyboard first,
    // for the flows that start from a working editor.
    void createPanel()
    {
        // Runners apply the fault before this call wherever detection itself must meet the fault,
        // as runDetection and runReadBack do.
        panel = std::make_unique<KbdSettingComponentVorlo> (KbdSettingComponentVorlo::Services { ports, dialogs, clock });
    }

    // The chain's last step switches the keyboard's LEDs off.
    bool readBackReachedItsEnd() const
    {
        // The cell counts the read-back as finished only if every LED item in the chain's range
        // reads zero.
        return keyboard.inspect (
            [] (const KeyboardModel& k)
            {
                for (int led = ReadBackChain::firstLed; led < ReadBackChain::firstLed + ReadBackChain::numLeds; ++led)
                    if (k.itemValues.at (led) != 0)
                        return false;
                return true;
            });
    }

    // The search ended without a keyboard, or found one and its read-back
    // ended: all through, or with a word to the user.
    bool detectionSettled() const
    {
        // Without a keyboard, detection has settled once the search has finished.
        auto& manager = panel->getManager();
        if (! manager.isKeyboardDetected())
            return manager.isDetectionFinished();
        // With a keyboard, the read-back must have stopped and either reached its last step or
        // shown the user something.
        return ! panel->isReadingBack() && (readBackReachedItsEnd() || ! dialogs.getShown().empty());
    }

    void openHealthyPanel()
    {
        // Built before any fault is applied, so the flows that follow start from a detected, fully
        // read keyboard.
        createPanel();
        // An ASSERT here only leaves this helper, so its callers check HasFatalFailure before
        // going on.
        ASSERT_TRUE (runMessageLoopUntil ([this] { return detectionSettled(); }, 10000));
        ASSERT_TRUE (readBackReachedItsEnd());
        ASSERT_TRUE (panel->getManager().isKeyboardDetected());
        // Flushing before forgetShown drops dialogs from the healthy start, so told lists only
        // what the flow itself showed.
        flushMessageLoop();
        dialogs.forgetShown();
    }

    // A click on one of the panel's buttons, handled at once as the message
    // loop would.
    void click (juce::Button& button)
    {
        // Calls the listener directly rather than simulating a click, then runs whatever it
        // posted.
        panel->buttonClicked (&button);
        flushMessageLoop();
    }

    juce::String dialogsShown() const
    {
        juce::StringArray texts;
        // A dialog without text contributes its title alone, as the progress dialog does in
        // firmwareAsked.
        for (const auto& s : dialogs.getShown())
            texts.add (s.text.isEmpty() ? s.title : s.title + ": " + s.text);
        return texts.joinIntoString (" | ");
    }

    //==============================================================================
    // Each flow returns what the user was told.
    juce::String runDetection()
    {
        // Unplugged on the very first message, so detection never sees the keyboard.
        applyFault (1);
        createPanel();
        EXPECT_TRUE (runMessageLoopUntil ([this] { return detectionSettled(); }, settleBoundMs));
        flushMessageLoop();

        // What the read-back then says is the read-back's cells' business.
        if (panel->getManager().isKeyboardDetected())
            return "found: " + panel->getWidgets().firmwareRevisionBox->getText();
        return dialogsShown();
    }

    juce::String runReadBack()
    {
        // Unplugged after six messages, so the read-back begins and is cut off.
        applyFault (6);
        createPanel();
        EXPECT_TRUE (runMessageLoopUntil ([this] { return detectionSettled(); }, settleBoundMs));
        flushMessageLoop();
        // Checked before the result is judged, so values taken from wrong or cut-short answers
        // fail the cell even when the text matches.
        checkEditorHoldsOnlyTheKeyboardsValues();

        const auto shown = dialogsShown();
        if (shown.isEmpty() && isEveryControlRead())
            return readBackComplete;
        // A read-back that fell short without telling the user gets its own text, so it can never
        // match readBackComplete.
        return shown.isEmpty() ? juce::String ("read: part, silently") : shown;
    }

    juce::String runSendToKeyboard()
    {
        openHealthyPanel();
        if (HasFatalFailure())
            return {};

        // The user changes knob 1's controller number, then sends.
        panel->getManager().setNumber (0x01, 20);
        // Applied after the healthy open, so the 40 messages count from the send.
        applyFault (40);
        click (*panel->getWidgets().sendButton);

        const auto shown = dialogsShown();
        const auto notice = panel->getWidgets().notice->getText();
        // Dialogs take precedence over the notice, so a failure cannot hide behind a stale notice.
        return shown.isNotEmpty() ? withSentCountAsN (shown) : "notice: " + notice;
    }

    juce::String runPadCalibration()
    {
        openHealthyPanel();
        if (HasFatalFailure())
            return {};
        // Applied before the dialog is built, so the dialog's own reads meet the fault.
        applyFault (4);

        // As the panel's "Pads..." does, without its modal loop: the dialog
        // reads the gains as it opens, the user moves one slider and clicks OK.
        PadCalibrationDialog dialog (&panel->getManager(), dialogs);
        flushMessageLoop();
        auto& page = dialog.getCalibComponent();
        // The keyboard's stored gains at this point, before the user's edit is applied.
        const auto keyboardGains = keptStateOf (keyboard).storedPadGains;
        for (int pad = 0; pad < PadGains::numPads; ++pad)
        {
            const int shown = page.getGain (pad);
            // Every pad shows either the keyboard's gain or the default, never a value taken from
            // a wrong answer.
            EXPECT_TRUE (shown == keyboardGains[(size_t) pad] || shown == PadGains::defaultGain)
                << "pad " << pad + 1 << " shows " << shown << ", a gain the keyboard never had";
        }

        juce::StringArray told;
        told.add (page.getUnreadNotice().isVisible() ? "pads: " + page.getUnreadNotice().getText() : juce::String ("pads: all read"));

        // A synchronous notification lets the page take in the new value before applyGains runs.
        page.getSlider (editedPad).setValue (editedGain, juce::sendNotificationSync);
        // When applying fails, the dialogs it showed are the text told instead of "applied".
        told.add (page.applyGains() ? "applied" : dialogsShown());
        return told.joinIntoString (" | ");
    }

    juce::String runFirmwareUpdate()
    {
        openHealthyPanel();
        if (HasFatalFailure())
            return {};

        const auto bytes = firmwareBytes();
        if (! firmwareFile.replaceWithData (bytes.data(), bytes.size()))
        {
            ADD_FAILURE() << "the firmware file could not be written";
            return {};
        }

        // The user restarts the keyboard in its boot loader; the keyboard's
        // own ports stay, as another device would.
        applyFault (0);
        bootLoader.plugIn();
        // The scripted file chooser answers with the matrix's firmware file, and the confirmation
        // with OK.
        dialogs.answerFile (firmwareFile);
        dialogs.answerOk (true);

        // The transfer asks a boot loader that does not answer again and
        // again; the user gives up on a progress bar that has not moved for
        // half a minute and presses Cancel.
        const double startMs = clock.getMillisecondCounterHiRes();
        dialogs.cancelProgressWhen (
            [this, startMs] { return bootLoader.getReceivedImage().empty() && clock.getMillisecondCounterHiRes() - startMs > 30000.0; });
        click (*panel->getWidgets().firmwareButton);

        // The file chooser's title is not news to the user.
        auto shown = dialogsShown();
        // Drops everything up to the first " | ", which is the file chooser's entry.
        return shown.fromFirstOccurrenceOf (" | ", false, false);
    }

    juce::String runTool (const juce::StringArray& words)
    {
        std::ostringstream out, err;
        const int exitCode = runVorloctlOn (ports, words, out, err);
        const juce::String errors (err.str());
        // Exit code first; stderr is appended only when the tool wrote something there.
        return "exit " + juce::String (exitCode) + (errors.isEmpty() ? juce::String() : ": " + errors);
    }

    juce::String runToolRead()
    {
        applyFault (6);
        const auto told = runTool ({ "read", settingsFile.getFullPathName() });
        // A failed read must leave no file behind, and a successful one must write it.
        EXPECT_EQ (settingsFile.existsAsFile(), told == toolReadOk) << "a file is written exactly when the read succeeded";
        return told;
    }

    juce::String runToolSend()
    {
        // Copied into the scratch folder, so the send reads a fresh copy in every cell.
        if (! testDataFile ("default-settings.vorlo25").copyFileTo (settingsFile))
        {
            ADD_FAILURE() << "the settings file could not be written";
            return {};
        }
        applyFault (40);
        // Replaces the count of settings that reached the keyboard with N in the send text.
        return withSentCountAsN (runTool ({ "send", settingsFile.getFullPathName(), "--memory", juce::String (toolSendMemory) }));
    }

    juce::String runFlow()
    {
        switch (flow())
        {
            case Flow::detection: return runDetection();
            case Flow::readBack: return runReadBack();
            case Flow::sendToKeyboard: return runSendToKeyboard();
            case Flow::padCalibration: return runPadCalibration();
            case Flow::firmwareUpdate: return runFirmwareUpdate();
            case Flow::toolRead: return runToolRead();
            case Flow::toolSend: return runToolSend();
        }
        return {};
    }

    //==============================================================================
    // A value the editor takes for the keyboard's is the keyboard's.
    void checkEditorHoldsOnlyTheKeyboardsValues()
    {
        const auto& cache = panel->getManager().getCache();
        const auto working = keyboard.inspect ([] (const KeyboardModel& k) { return k.working; });
        for (const auto& [id, setting] : working.controls)
            for (int p = 1; p <= 6; ++p)
            {
                // Parameters 1 to 6 of each control; entries the cache marks assumed, or holds as
                // negative, are not claimed as read and are skipped.
                if (! cache.isAssumed (p, id) && cache.getItemParam (p, id) >= 0)
                {
                    // setting is indexed by parameter number, so index 0 is never compared.
                    EXPECT_EQ (cache.getItemParam (p, id), setting[(size_t) p]) << "control " << id << ", parameter " << p;
                }
            }
    }

    bool isEveryControlRead() const
    {
        const auto& cache = panel->getManager().getCache();
        const auto working = keyboard.inspect ([] (const KeyboardModel& k) { return k.working; });
        for (const auto& [id, setting] : working.controls)
            for (int p = 1; p <= 6; ++p)
                if (cache.isKnownItem (id) && cache.isAssumed (p, id))
                    return false;
        return true;
    }

    //==============================================================================
    void checkKeyboardHolds (Holds holds, const KeptState& before)
    {
        // Taken after the panel is gone and the ports are idle, so late writes are included.
        const auto after = keptStateOf (keyboard);
        switch (holds)
        {
            case Holds::unchanged: EXPECT_TRUE (after == before) << "the keyboard's memories or pad gains changed"; break;
            case Holds::whatWasSent:
            {
                const int memory = flow() == Flow::toolSend ? toolSendMemory : sendMemory;
                auto expected = before;
                // The memory sent to must equal the keyboard's working settings at check time, and
                // every other memory and the pad gains must be as before.
                expected.memories[(size_t) memory] = keyboard.inspect ([] (const KeyboardModel& k) { return k.working; });
                EXPECT_TRUE (after == expected) << "memory " << memory << " does not hold what was sent";
                // Only the editor's send carries the user's edit, so vorloctl send cells skip
                // this.
                if (flow() == Flow::sendToKeyboard && after.memories[(size_t) memory].has_value())
                {
                    EXPECT_EQ (after.memories[(size_t) memory]->controls.at (0x01)[3], 20) << "the user's edit did not arrive";
                }
                break;
            }
            case Holds::userGains:
            {
                // Pads the keyboard did not give keep its own gains: only the
                // edited one changes.
                auto expected = before;
                // Pads read or unread alike keep the keyboard's own gains; only the edited pad may
                // differ.
                expected.storedPadGains[(size_t) editedPad] = editedGain;
                EXPECT_TRUE (after == expected) << "the stored pad gains are not the keyboard's own with the user's edit";
                break;
            }
            case Holds::wholeImage:
                EXPECT_TRUE (bootLoader.isImageComplete());
                EXPECT_EQ (bootLoader.getReceivedImage(), firmwareBytes());
                break;
            case Holds::partialImage:
                EXPECT_FALSE (bootLoader.isImageComplete());
                EXPECT_FALSE (bootLoader.getReceivedImage().empty());
                // Shorter than the file, non-empty and unconfirmed: a transfer that stopped
                // between blocks.
                EXPECT_LT (bootLoader.getReceivedImage().size(), firmwareBytes().size());
                break;
            case Holds::noImage: EXPECT_TRUE (bootLoader.getReceivedImage().empty()); break;
        }
    }

    void checkNothingMalformedReceived()
    {
        for (const auto* device : { "keyboard", "boot loader" })
        {
            // The keyboard's and the boot loader's messages are checked alike, for every cell.
            const auto received = juce::String (device) == "keyboard" ? keyboard.getReceivedMessages() : bootLoader.getReceivedMessages();
            for (const auto& message : received)
                EXPECT_EQ (malformation (message), juce::String()) << "received by the " << device;
        }
    }

    // Declared first, since the clock, keyboard and boot loader are built on it. Members are
    // destroyed in reverse order, so these outlive the panel.
    VirtualMidiPorts ports;
    IdleSkippingClock clock { ports };
    ScriptedDialogs dialogs;
    SimulatedKeyboard keyboard { ports };
    SimulatedBootLoader bootLoader { ports, false };
    std::unique_ptr<KbdSettingComponentVorlo> panel;

    // Declared before the two files, which are initialised from it.
    ScratchFolder folder;
    juce::File settingsFile = folder.file ("matrix.vorlo25");
    juce::File firmwareFile = folder.file ("VORLO_matrix.bin");
};

TEST_P (FaultMatrix, TellsTheUserKeepsTheKeyboardWholeAndEndsInTime)
{
    // The pad calibration dialog is a window of its own.
    if (flow() == Flow::padCalibration && ! hasDisplay())
        GTEST_SKIP() << "needs a display";

    // The same label as PrintTo's, used by the watchdog and the failure messages.
    const auto cell = juce::String (nameOf (flow())) + " x " + nameOf (fault());
    // Taken before the fault is applied, so every Holds check measures against the keyboard as it
    // was before the flow.
    const auto before = keptStateOf (keyboard);

    juce::String told;
    {
        // Scoped to runFlow alone, so the cleanup and checks after it are not bounded by
        // flowBoundMs.
        const Watchdog watchdog (cell, flowBoundMs);
        told = runFlow();
    }
    if (fault() == Fault::controlFlood)
    {
        // Guards the flood cells from passing only because no control ever moved.
        EXPECT_GT (keyboard.getNumControlMoves(), 0) << "the flood never started";
    }
    keyboard.stopMovingControls();

    // The editor goes, so that nothing more is sent, and what it sent last
    // arrives; answers of a slow keyboard may still be on their way.
    panel.reset();
    // Waits up to five seconds for answers still in flight, so the checks see the keyboard's final
    // state.
    ports.waitUntilIdle (5000);

    EXPECT_EQ (told, GetParam().told) << cell;
    checkKeyboardHolds (GetParam().holds, before);
    checkNothingMalformedReceived();
}

// Each test's name is Flow_Fault, for example Detection_Silent, built from nameOf.
INSTANTIATE_TEST_SUITE_P (EveryFlowAgainstEveryFault, FaultMatrix, ::testing::ValuesIn (everyCell()),
                          [] (const ::testing::TestParamInfo<Expected>& cell)
                          { return std::string (nameOf (cell.param.flow)) + "_" + nameOf (cell.param.fault); });
