#pragma once

#include "link/BootLoaderPorts.h"
#include "link/Clock.h"
#include "link/CopyBaselines.h"
#include "link/IdentityProbe.h"
#include "link/InputPorts.h"
#include "link/KeyboardMessageInterpreter.h"
#include "link/KeyboardOutput.h"
#include "link/KnownPortManager.h"
#include "link/OrvaneManagerListener.h"
#include "link/PostedEvents.h"
#include "link/ReadBackChain.h"
#include "link/RequestLedger.h"
#include "link/SendAll.h"
#include "link/SystemMidiPorts.h"
#include "link/ValueCache.h"
#include "link/ValueQuery.h"
#include "protocol/OrvaneMidiMessage49.h"

// The one object through which the editor talks to the keyboard. It finds the
// keyboard by sending the universal identity request to one output after
// another while listening on every input, then owns the keyboard's ports and
// accepts input only from the keyboard's input. It keeps the cache of every
// control's assignment and of the global parameters, fills it from the
// keyboard's replies to its own requests, and sends it. The work is done by
// the parts it holds: the identity probe, the inputs, the keyboard's output,
// the ledger of requests, the read-back chain, the value query, the send of
// the whole set and the boot loader's ports.
//
// Threads: the MIDI input thread only stores and posts. It stores the
// replies to the editor's requests into the cache, lets the read-back chain
// send its next request at once, and posts everything else (an identity
// reply, the events of the keyboard's messages) to the message thread, where
// listeners are called in the order things arrived. Everything else happens
// on the message thread. No lock is held while listeners run.
class OrvaneManager49 : public juce::Timer, public MidiInputPortCallback, private juce::AsyncUpdater
{
public:
    // The system's MIDI ports and clock unless told otherwise.
    explicit OrvaneManager49 (MidiPorts& ports = SystemMidiPorts::instance(), Clock& clock = Clock::system());
    ~OrvaneManager49() override;

    // While false, openInputs and closeInputs do nothing and detection ends
    // with the port-name fallback. Process-wide; false at start.
    static void setMidiInputsAllowed (bool allowed);

    // Listeners are called on the message thread, in the order they were
    // added, and live at least as long as the manager.
    void addListener (OrvaneManagerListener* listener);

    // Starts probing the outputs; does nothing while probing is under way.
    void startDetection();
    bool isProbing() const { return isTimerRunning(); }
    // Stops probing and closes the inputs it listened on, raising nothing.
    void stopDetection();
    // A fresh search, whether or not one is under way: after a firmware
    // update, for the keyboard coming back from its boot loader.
    void restartDetection();

    bool isKeyboardDetected() const;
    int getDeviceCode() const;
    // The detected keyboard is a Vorlo, the only model whose settings the
    // editor reads and writes; the others of the family are only named.
    bool isVorloDetected() const;
    FirmwareRevision getFirmwareRevision() const;
    juce::String getInputPortName() const;
    juce::String getOutputPortName() const;

    // Whether the keyboard's output is open and its port still listed. A
    // detected keyboard stays detected when its cable is pulled, and what is
    // sent to it then goes nowhere without an error: this tells.
    bool isKeyboardOutputPresent() const;

    // The keyboard's ports vanished, or a message to it did not leave: its
    // output is closed, so that nothing more goes into nothing, and it counts
    // as unplugged until it is detected again.
    void markKeyboardUnplugged();
    bool isKeyboardUnplugged() const;

    // A keyboard is detected and there now: not unplugged, its output open
    // and its port still listed.
    bool isKeyboardConnected() const;

    Clock& getClock() const noexcept { return clock; }
    MidiPorts& getPorts() const noexcept { return ports; }

    // Kept for the settings panel, which marks that it has seen the end of
    // detection. Message thread.
    void setDetectionFinished (bool finished) { detectionFinished = finished; }
    bool isDetectionFinished() const { return detectionFinished; }

    // Whether the keyboard's own input stays open when no search, firmware
    // transfer or dialog needs every input: while its settings are read, and
    // to hear the controls it reports moving. Otherwise every input is let
    // go, so that other programs may have the keyboard. Whoever owns the
    // editor's session decides; message thread.
    void keepKeyboardInputOpen (bool keep);
    bool isKeyboardInputKeptOpen() const noexcept { return keyboardInputKept; }

    // Opens and starts every MIDI input, with this manager as the callback.
    void openInputs();
    // Lets go of the inputs opened by openInputs, keeping what a search under
    // way still needs, and the keyboard's own while it is kept open.
    void closeInputs();
    // Closes every input whatever is allowed, so that no message reaches the
    // manager or its listeners any more: for an owner about to go.
    void stopListening() { inputs.closeAll(); }

    // Records the port names and opens the first output named exactly outName
    // as the keyboard's output. False when no output has that name.
    bool openOutputByName (const juce::String& inName, const juce::String& outName);

    // Records an identified keyboard and raises eventDetected. Message thread.
    void setDevice (const juce::String& inName, const juce::String& outName, int code);

    // Runs every event posted from the MIDI input thread now, in order: what
    // the timer and the message loop do first. Message thread.
    void deliverPostedEvents();

    // Sends one message on the keyboard's output, then pauses 2 ms. Does
    // nothing without a keyboard output.
    void sendMessage (const juce::MidiMessage& message);

    // Sends a request of the dialect and notes it in the ledger, so that its
    // reply is stored and reaches whoever holds the ticket. Nothing, sending
    // nothing, when it did not leave.
    std::optional<RequestLedger::Ticket> sendRequest (const juce::MidiMessage& request);

    //==============================================================================
    // The read-back after detection. Starting and stopping happen on the
    // message thread; the chain's steps on the MIDI input thread. Its end is
    // raised as eventReadBackEnded, and the events of its replies reach the
    // listeners with its end, however it ends.
    void startReadBack();
    void stopReadBack();
    // Sends the awaited request again when its reply is overdue, and gives
    // the keyboard up after the last try: true when it did.
    bool abandonReadBackIfStalled();
    bool isReadingBack() const { return readBack.isReadingBack(); }
    ReadBackChain& getReadBack() noexcept { return readBack; }
    const ReadBackChain& getReadBack() const noexcept { return readBack; }

    // Points the manager at the boot loader's ports for a firmware transfer:
    // probing stops, its output becomes the port of that name, every input
    // listens, and what arrives on the input of that name goes to callback
    // first. False, with nothing changed, when no input and output of that
    // name exist or the output will not open. A null callback detaches,
    // closes the inputs and puts the keyboard's ports back: on return the
    // old callback is not running and will not be called again.
    bool attachFirmwareCallback (MidiInputPortCallback* callback, const juce::String& portName);
    // A firmware transfer holds the ports: the keyboard's own are expected to vanish meanwhile.
    bool isFirmwareCallbackAttached() const;

    void handleIncomingMidiMessage (MidiInputPort* source, const juce::MidiMessage& message) override;
    void timerCallback() override;

    static constexpr int probeIntervalMs = IdentityProbe::probeIntervalMs;
    static constexpr int tickGuardMs = IdentityProbe::tickGuardMs;
    static constexpr int probePasses = IdentityProbe::probePasses;

    //==============================================================================
    // The value cache. Editing it never sends anything. The setters here are
    // the user's edits; replies, files and defaults say where their values
    // came from through the cache itself.
    ValueCache& getCache() noexcept { return cache; }
    const ValueCache& getCache() const noexcept { return cache; }

    // What the cache is compared with: what the keyboard holds, which a
    // read-back's start and a complete send set here, and the last file,
    // which whoever saves or loads one sets. Message thread.
    CopyBaselines& getBaselines() noexcept { return baselines; }
    const CopyBaselines& getBaselines() const noexcept { return baselines; }

    int getItemParam (int parameter, int id) const { return cache.getItemParam (parameter, id); }
    void setItemParam (int parameter, int id, int value) { cache.setItemParam (parameter, id, value); }
    int getNumber (int id) const { return cache.getItemParam (3, id); }
    void setNumber (int id, int value) { cache.setItemParam (3, id, value); }
    ItemSetting getItemSetting (int id) const { return cache.getItemSetting (id); }
    std::vector<int> getControlsWithNumber() const { return cache.getControlsWithNumber(); }
    bool isKnownItem (int id) const { return cache.isKnownItem (id); }

    int getGlobal (int index) const { return cache.getGlobal (index); }
    void setGlobal (int index, int value) { cache.setGlobal (index, value); }
    void setKnobRelative (bool relative) { cache.setGlobal (OrvaneMidiMessage49::globalRelativeMode, relative ? 127 : 1); }
    int getCurve (int index) const { return cache.getCurve (index); }
    void setCurve (int index, int value) { cache.setCurve (index, value); }

    // The default assignment of every control. Globals, curves and the
    // detected keyboard's firmware revision are left alone.
    void resetToDefaults();

    //==============================================================================
    // Senders. Each returns false, sending nothing, without a keyboard output,
    // and paces the keyboard's output at one message per 2 ms.
    bool requestControllerNumbers (int item);
    bool requestValue (int parameter, int item, int memory);
    bool sendValue (int parameter, int item, int value, int memory);
    bool sendItemParam (int parameter, int item, int value);
    bool requestItemValue (int item);
    bool sendItemValue (int item, int value); // items 0 to 10 and 0x30 only
    bool requestMidiChannel();
    bool requestRelativeMode();
    bool sendRelativeMode (bool on);
    bool requestOctaveShift();
    bool sendOctaveShift (int shift);
    bool requestGlobal (int index);
    bool sendGlobalValue (int index, int value);
    bool requestCurve (int index);
    bool sendCurveValue (int index, int value);
    bool requestLedState (int led);
    bool sendLedState (int led, int state);
    bool storeToMemory (int memory);
    bool sendMemoryCommand05 (int memory);
    bool sendCachedGlobal (int index);
    bool sendCachedCurve (int index);

    // Sends the six parameters of one control, for the models that take them.
    void sendItemSetting (int id, int mode, int channel, int number, int minLsb, int maxMsb, int option);

    using SendAllReport = ::SendAllReport;

    // Sends every cached control (but the pitch strip), the global channel and
    // three curves, then stores them into the memory. Values the editor only
    // assumed are left out, so that the keyboard keeps its own. After a
    // complete send the keyboard holds the cache.
    SendAllReport sendAllToKeyboard (int memory);

    // Whether a send writes this control's assignment: every control but the
    // pitch strip, which the keyboard keeps for itself.
    static bool isControlSent (int id);

    // Requests one value and blocks until the matching reply comes, sending
    // the request again when none came within a second, up to queryResends
    // times. A negative memory accepts a reply of any memory. The value, or
    // -1 when no reply came.
    int queryValue (int parameter, int item, int memory);

    static constexpr int queryTimeoutMs = ValueQuery::timeoutMs;
    static constexpr int queryResends = ValueQuery::resends;
    static constexpr int pacingMs = KeyboardOutput::pacingMs;

private:
    void detachFirmwareCallback();

    // Sends on the keyboard's output, paced; false, sending nothing, without
    // one, when a SysEx message carries a data byte of 0x80 or more, or when
    // the message did not leave (the port is gone).
    bool sendToKeyboard (const juce::MidiMessage& message) { return keyboardOutput.send (message); }

    void handleKeyboardMessage (const juce::MidiMessage& message);
    void handleReply (const RequestLedger::Kind& kind, const juce::MidiMessage& reply);
    void applyPortNameFallback();
    // Opens or lets go of inputs to match what is needed now.
    void applyInputNeeds();

    // Posts to the message thread; wake says whether it is to be woken now
    // or may take the event with the next one that wakes it.
    void post (PostedEvents::Event event, bool wake = true);
    void identify (const PostedEvents::Identity& identity);
    void handleAsyncUpdate() override;
    void notifyListeners (int event, int a, int b);

    MidiPorts& ports;
    Clock& clock;

    // Written on the message thread; the MIDI input thread reads which input
    // is the keyboard's.
    mutable juce::CriticalSection stateLock;
    bool detected = false;
    int deviceCode = DeviceCode::vorlo;
    FirmwareRevision firmwareRevision {};
    juce::String inputPortName, outputPortName;

    // Message thread only.
    bool detectionFinished = false;
    bool keyboardInputKept = false;
    bool delivering = false;

    ValueCache cache;
    CopyBaselines baselines { cache };
    KeyboardMessageInterpreter interpreter { cache };

    IdentityProbe probe { ports, clock };
    InputPorts inputs { ports, *this };
    KeyboardOutput keyboardOutput { ports, clock };
    RequestLedger ledger;
    ReadBackChain readBack { *this };
    ValueQuery query { clock };
    BootLoaderPorts bootLoader;

    PostedEvents posted;

    juce::Array<OrvaneManagerListener*> listeners;

    static std::atomic<bool> midiInputsAllowed;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvaneManager49)
};
