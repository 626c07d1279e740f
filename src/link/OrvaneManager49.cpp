#include "link/OrvaneManager49.h"

#include "link/ControlFinder.h"

namespace
{
bool takesControlParameters (int deviceCode)
{
    return deviceCode == DeviceCode::vantry || deviceCode == DeviceCode::vantry61 || deviceCode == DeviceCode::vorlo;
}
} // namespace

std::atomic<bool> OrvaneManager49::midiInputsAllowed { false };

OrvaneManager49::OrvaneManager49 (MidiPorts& portsToUse, Clock& clockToUse) : ports (portsToUse), clock (clockToUse) {}

OrvaneManager49::~OrvaneManager49()
{
    // Inputs first: once they are gone no MIDI callback can reach what follows.
    inputs.closeAll();
    cancelPendingUpdate();
    stopTimer();
    probe.stop();
    keyboardOutput.close();
}

void OrvaneManager49::setMidiInputsAllowed (bool allowed) { midiInputsAllowed = allowed; }

void OrvaneManager49::addListener (OrvaneManagerListener* listener) { listeners.add (listener); }

void OrvaneManager49::notifyListeners (int event, int a, int b)
{
    JUCE_ASSERT_MESSAGE_THREAD
    for (auto* listener : juce::Array<OrvaneManagerListener*> (listeners))
        listener->keyboardEvent (event, a, b, 0);
}

bool OrvaneManager49::isKeyboardDetected() const
{
    const juce::ScopedLock lock (stateLock);
    return detected;
}

int OrvaneManager49::getDeviceCode() const
{
    const juce::ScopedLock lock (stateLock);
    return deviceCode;
}

bool OrvaneManager49::isVorloDetected() const
{
    const juce::ScopedLock lock (stateLock);
    return detected && deviceCode == DeviceCode::vorlo;
}

FirmwareRevision OrvaneManager49::getFirmwareRevision() const
{
    const juce::ScopedLock lock (stateLock);
    return firmwareRevision;
}

juce::String OrvaneManager49::getInputPortName() const
{
    const juce::ScopedLock lock (stateLock);
    return inputPortName;
}

juce::String OrvaneManager49::getOutputPortName() const
{
    const juce::ScopedLock lock (stateLock);
    return outputPortName;
}

bool OrvaneManager49::isKeyboardOutputPresent() const { return keyboardOutput.isPresent(); }
void OrvaneManager49::markKeyboardUnplugged() { keyboardOutput.markUnplugged(); }
bool OrvaneManager49::isKeyboardUnplugged() const { return keyboardOutput.isUnplugged(); }

bool OrvaneManager49::isKeyboardConnected() const { return isKeyboardDetected() && ! isKeyboardUnplugged() && isKeyboardOutputPresent(); }

//==============================================================================
void OrvaneManager49::startDetection()
{
    if (isTimerRunning())
        return;

    openInputs();
    {
        const juce::ScopedLock lock (stateLock);
        detected = false;
    }

    if (probe.start())
        startTimer (probeIntervalMs);
}

void OrvaneManager49::stopDetection()
{
    stopTimer();
    probe.stop();
    closeInputs();
}

void OrvaneManager49::restartDetection()
{
    stopDetection();
    startDetection();
}

void OrvaneManager49::timerCallback()
{
    // A reply that came before the tick is seen by it: an identity reply
    // waiting to be recorded must not count as silence.
    deliverPostedEvents();

    if (probe.tick (isKeyboardDetected()) != IdentityProbe::Step::over)
        return;

    stopTimer();
    applyInputNeeds();

    if (isKeyboardDetected())
        return;

    if (! midiInputsAllowed)
        applyPortNameFallback();

    notifyListeners (eventDetectionEnded, 0, 0);
}

void OrvaneManager49::applyPortNameFallback()
{
    // Without inputs no identity reply can come; a known model's exact port
    // name stands in for it. Every match is applied, so the last one wins.
    const auto outputNames = ports.getOutputNames();
    const auto* known = KnownPortManager::getInstance();

    for (int i = 0; i < known->getNumKnownDevices(); ++i)
    {
        const auto& device = known->getKnownDevice (i);
        if (outputNames.contains (device.name))
            setDevice (device.name, device.name, device.deviceCode);
    }
}

//==============================================================================
void OrvaneManager49::openInputs()
{
    if (midiInputsAllowed)
        inputs.openAll();
}

void OrvaneManager49::closeInputs() { applyInputNeeds(); }

void OrvaneManager49::keepKeyboardInputOpen (bool keep)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (std::exchange (keyboardInputKept, keep) != keep)
        applyInputNeeds();
}

void OrvaneManager49::applyInputNeeds()
{
    // A search and a firmware transfer listen on every input until they end.
    if (! midiInputsAllowed || isTimerRunning() || bootLoader.isForwarding())
        return;

    juce::String keyboardInput;
    {
        const juce::ScopedLock lock (stateLock);
        if (detected)
            keyboardInput = inputPortName;
    }

    // Kept, not reopened: a reply arriving meanwhile is not lost.
    if (keyboardInputKept && keyboardInput.isNotEmpty() && ! keyboardOutput.isUnplugged())
        inputs.keepOnly (keyboardInput);
    else
        inputs.closeAll();
}

bool OrvaneManager49::openOutputByName (const juce::String& inName, const juce::String& outName)
{
    {
        const juce::ScopedLock lock (stateLock);
        inputPortName = inName;
        outputPortName = outName;
    }

    return keyboardOutput.openByName (outName);
}

void OrvaneManager49::setDevice (const juce::String& inName, const juce::String& outName, int code)
{
    JUCE_ASSERT_MESSAGE_THREAD
    keyboardOutput.close();
    openOutputByName (inName, outName);
    keyboardOutput.markPluggedIn();

    {
        const juce::ScopedLock lock (stateLock);
        detected = true;
        deviceCode = code;
    }

    notifyListeners (eventDetected, 0, 0);
}

//==============================================================================
void OrvaneManager49::sendMessage (const juce::MidiMessage& message) { sendToKeyboard (message); }

std::optional<RequestLedger::Ticket> OrvaneManager49::sendRequest (const juce::MidiMessage& request)
{
    const auto kind = RequestLedger::kindOfRequest (request);
    if (! kind)
    {
        jassertfalse; // only requests of the dialect have replies to wait for
        return std::nullopt;
    }

    // Noted before it leaves: the reply may come before the send returns.
    const auto ticket = ledger.open (*kind, clock.getMillisecondCounterHiRes());
    if (sendToKeyboard (request))
        return ticket;

    ledger.cancel (ticket);
    return std::nullopt;
}

bool OrvaneManager49::isFirmwareCallbackAttached() const { return bootLoader.isForwarding(); }

bool OrvaneManager49::attachFirmwareCallback (MidiInputPortCallback* callback, const juce::String& portName)
{
    if (callback == nullptr)
    {
        detachFirmwareCallback();
        return false;
    }

    // The boot loader is looked for before anything of the keyboard's is
    // touched, so that without it the editor keeps its keyboard.
    const auto name = BootLoaderPorts::nameOnThisSystem (portName);
    auto bootLoaderOutput = BootLoaderPorts::openOutput (ports, name);
    if (bootLoaderOutput == nullptr)
        return false;

    // Probing would send identity requests to the boot loader, and its end
    // would close the boot loader's input. A read-back would send it requests.
    stopTimer();
    probe.stop();
    stopReadBack();
    inputs.closeAll();
    {
        const juce::ScopedLock lock (stateLock);
        bootLoader.keepKeyboardPortNames ({ inputPortName, outputPortName });
        inputPortName = outputPortName = name;
    }
    keyboardOutput.hold (std::move (bootLoaderOutput));

    // The boot loader must be heard, whatever detection was allowed; only
    // its own input is forwarded, so an echo or another device cannot pass
    // for its answers.
    inputs.openAll();
    bootLoader.forwardTo (callback, name);
    return true;
}

void OrvaneManager49::detachFirmwareCallback()
{
    bootLoader.forwardTo (nullptr, {});
    inputs.closeAll();

    std::optional<BootLoaderPorts::PortNames> keyboardPorts;
    {
        const juce::ScopedLock lock (stateLock);
        keyboardPorts = bootLoader.takeKeyboardPortNames();
        if (keyboardPorts)
        {
            inputPortName = keyboardPorts->first;
            outputPortName = keyboardPorts->second;
        }
    }

    if (keyboardPorts)
    {
        keyboardOutput.close();
        if (keyboardPorts->second.isNotEmpty())
            openOutputByName (keyboardPorts->first, keyboardPorts->second);
    }
    applyInputNeeds();
}

//==============================================================================
void OrvaneManager49::handleIncomingMidiMessage (MidiInputPort* source, const juce::MidiMessage& message)
{
    const auto sourceName = source != nullptr ? source->getName() : juce::String ("unknown");

    bootLoader.forward (source, sourceName, message);

    bool fromKeyboard = false, keyboardKnown = false;
    {
        const juce::ScopedLock lock (stateLock);
        keyboardKnown = detected;
        fromKeyboard = detected && sourceName == inputPortName;
    }

    // Before the keyboard is known only an identity reply means something,
    // and after only the keyboard's input is the keyboard's business, but
    // for it identifying itself again.
    if (isIdentityReply (message) && (fromKeyboard || ! keyboardKnown))
    {
        // A reply cut short names no model and no revision: it identifies nothing.
        const int code = deviceCodeFromIdentityReply (message);
        if (code == 0)
            return;

        PostedEvents::Identity identity { sourceName, code, {}, probe.probedIndex() };
        copyFirmwareRevision (message, identity.revision);
        post ({ eventDetected, 0, 0, identity });
        return;
    }

    if (fromKeyboard)
        handleKeyboardMessage (message);
}

void OrvaneManager49::handleKeyboardMessage (const juce::MidiMessage& message)
{
    if (const auto kind = RequestLedger::kindOfReply (message))
    {
        handleReply (*kind, message);
        return;
    }

    // What the keyboard sends unasked: its controls moving.
    if (message.isSysEx())
        return;
    if (const auto event = interpreter.interpret (message))
        post ({ event->event, event->a, event->b, {} });
    // The message goes with the control, packed, for the panel to say what
    // it was; of a run of moves only the latest of each control is handed over.
    if (const auto touched = ControlFinder::controlFor (message, cache))
        post ({ eventControlTouched, *touched, packShortMessage (message), {} });
}

void OrvaneManager49::handleReply (const RequestLedger::Kind& kind, const juce::MidiMessage& reply)
{
    // A reply that answers none of the editor's requests was never asked
    // for: a stray message, or a keyboard answering the wrong question. It
    // is neither stored nor acted on.
    const auto ticket = ledger.answer (kind, clock.getMillisecondCounterHiRes());
    if (! ticket)
        return;

    const auto event = interpreter.interpret (reply);
    query.take (reply, *ticket);

    // The read-back's next request leaves from here, at once. Its replies'
    // events reach the message thread with its end, which it does not wake
    // for each of them while the keyboard is paced.
    const bool readingBack = readBack.isReadingBack();
    const bool finished = readBack.take (*ticket) == ReadBackChain::Step::finished;
    if (event)
        post ({ event->event, event->a, event->b, {} }, ! readingBack);
    if (finished)
        post ({ eventReadBackEnded, 1, 0, {} });
}

void OrvaneManager49::startReadBack()
{
    readBack.start();
    // The copy is back to guesses, and what the keyboard holds is unknown.
    baselines.keyboardHoldsCopy();
}

void OrvaneManager49::stopReadBack()
{
    readBack.stop();
    triggerAsyncUpdate();
}

bool OrvaneManager49::abandonReadBackIfStalled()
{
    if (! readBack.abandonIfStalled())
        return false;
    triggerAsyncUpdate();
    return true;
}

void OrvaneManager49::post (PostedEvents::Event event, bool wake)
{
    posted.add (std::move (event));
    if (wake)
        triggerAsyncUpdate();
}

void OrvaneManager49::handleAsyncUpdate() { deliverPostedEvents(); }

void OrvaneManager49::deliverPostedEvents()
{
    JUCE_ASSERT_MESSAGE_THREAD
    // A listener that ran a modal loop would be called again from inside it:
    // what arrives meanwhile waits, so that events keep their order.
    if (delivering)
        return;
    const juce::ScopedValueSetter<bool> deliveringNow (delivering, true);

    for (;;)
    {
        const auto batch = posted.takeAll();
        if (batch.empty())
            return;

        for (const auto& event : batch)
        {
            if (event.identity)
                identify (*event.identity);
            else
                notifyListeners (event.event, event.a, event.b);
        }
    }
}

void OrvaneManager49::identify (const PostedEvents::Identity& identity)
{
    // A transfer holds the ports: the boot loader's answers are not the keyboard's.
    if (bootLoader.isForwarding())
        return;

    {
        const juce::ScopedLock lock (stateLock);
        firmwareRevision = identity.revision;
    }

    // A late reply may come after the probe moved on to another device's
    // output: the output named like the replying input is the keyboard's own.
    const auto outputNames = ports.getOutputNames();
    setDevice (identity.sourceName, outputNames.contains (identity.sourceName) ? identity.sourceName : outputNames[identity.probedIndex],
               identity.deviceCode);
}

//==============================================================================
void OrvaneManager49::resetToDefaults() { cache.resetToDefaults (ValueSource::defaults); }

bool OrvaneManager49::requestControllerNumbers (int item)
{
    return sendRequest (OrvaneMidiMessage49::createControllerNumberRequest (item)).has_value();
}
bool OrvaneManager49::requestValue (int parameter, int item, int memory)
{
    return sendRequest (OrvaneMidiMessage49::createRequest (parameter, item, memory)).has_value();
}
bool OrvaneManager49::sendValue (int parameter, int item, int value, int memory)
{
    return sendToKeyboard (OrvaneMidiMessage49::createValue (parameter, item, value, memory));
}
bool OrvaneManager49::sendItemParam (int parameter, int item, int value) { return sendValue (parameter, item, value, 0); }
bool OrvaneManager49::requestItemValue (int item) { return sendRequest (OrvaneMidiMessage49::createItemValueRequest (item)).has_value(); }

bool OrvaneManager49::sendItemValue (int item, int value)
{
    if (! ((item >= 0 && item <= 10) || item == 0x30))
        return false;
    return sendToKeyboard (OrvaneMidiMessage49::createItemValueSet (item, value));
}

bool OrvaneManager49::requestMidiChannel() { return sendRequest (OrvaneMidiMessage49::createMidiChannelRequest()).has_value(); }
bool OrvaneManager49::requestRelativeMode() { return sendRequest (OrvaneMidiMessage49::createRelativeModeRequest()).has_value(); }
bool OrvaneManager49::sendRelativeMode (bool on) { return sendToKeyboard (OrvaneMidiMessage49::createRelativeModeSet (on)); }
bool OrvaneManager49::requestOctaveShift() { return sendRequest (OrvaneMidiMessage49::createOctaveShiftRequest()).has_value(); }
bool OrvaneManager49::sendOctaveShift (int shift) { return sendToKeyboard (OrvaneMidiMessage49::createOctaveShiftSet (shift)); }
bool OrvaneManager49::requestGlobal (int index) { return sendRequest (OrvaneMidiMessage49::createGlobalRequest (index)).has_value(); }
bool OrvaneManager49::sendGlobalValue (int index, int value)
{
    return sendToKeyboard (OrvaneMidiMessage49::createGlobalValue (index, value));
}
bool OrvaneManager49::requestCurve (int index) { return sendRequest (OrvaneMidiMessage49::createCurveRequest (index)).has_value(); }
bool OrvaneManager49::sendCurveValue (int index, int value)
{
    return sendToKeyboard (OrvaneMidiMessage49::createCurveValue (index, value));
}
bool OrvaneManager49::requestLedState (int led) { return sendRequest (OrvaneMidiMessage49::createLedStateRequest (led)).has_value(); }
bool OrvaneManager49::sendLedState (int led, int state) { return sendToKeyboard (OrvaneMidiMessage49::createLedStateSet (led, state)); }
bool OrvaneManager49::storeToMemory (int memory) { return sendToKeyboard (OrvaneMidiMessage49::createStoreToMemory (memory)); }
bool OrvaneManager49::sendMemoryCommand05 (int memory) { return sendToKeyboard (OrvaneMidiMessage49::createMemoryCommand05 (memory)); }
bool OrvaneManager49::sendCachedGlobal (int index)
{
    const int value = cache.getGlobal (index);
    return OrvaneMidiMessage49::isDataByte (value) && sendGlobalValue (index, value);
}

bool OrvaneManager49::sendCachedCurve (int index)
{
    const int value = cache.getCurve (index);
    return OrvaneMidiMessage49::isDataByte (value) && sendCurveValue (index, value);
}

void OrvaneManager49::sendItemSetting (int id, int mode, int channel, int number, int minLsb, int maxMsb, int option)
{
    if (! takesControlParameters (getDeviceCode()))
        return;

    const int values[] = { mode, channel, number, minLsb, maxMsb, option };
    for (int p = 1; p <= 6; ++p)
        sendItemParam (p, id, values[p - 1]);
}

bool OrvaneManager49::isControlSent (int id) { return SendAll::isControlSent (id); }

SendAllReport OrvaneManager49::sendAllToKeyboard (int memory)
{
    if (getDeviceCode() != DeviceCode::vorlo)
    {
        SendAllReport refused;
        refused.refusedModel = true;
        return refused;
    }
    const auto report = SendAll::toMemory (cache, keyboardOutput, memory);
    if (report.isComplete())
        baselines.keyboardHoldsCopy();
    return report;
}

//==============================================================================
int OrvaneManager49::queryValue (int parameter, int item, int memory)
{
    return query.ask (parameter, item, memory, [this] (const juce::MidiMessage& request) { return sendRequest (request); });
}
