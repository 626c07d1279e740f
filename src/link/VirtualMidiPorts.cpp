/*
 * Simulates MIDI ports inside the process. A Hub is shared by the VirtualMidiPorts object and by
 * every opened handle. It holds the ports, the opened inputs and two delivery lanes, and each lane
 * is served by a thread started on that lane's first delivery. Sending on an output records the
 * message while recording is on and queues it for the device's receiver, and also for an input
 * when a loopback is set; sendToInput queues straight for the inputs. Each lane thread takes its
 * earliest due delivery, releases stateMutex and makes the call under its callbackMutex. The
 * VirtualMidiPorts destructor calls shutDown, which joins both threads before the Hub's destructor
 * checks that they are gone.
 */
#include "link/VirtualMidiPorts.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

namespace
{
// Milliseconds from JUCE's high-resolution counter; due times and recorded time stamps both use
// this clock, so a delay in milliseconds is simply added to it.
double nowMs() { return juce::Time::getMillisecondCounterHiRes(); }
} // namespace

//==============================================================================
// The shared state of the ports and their delivery threads. Handles of opened
// ports keep it alive, so they may outlive the VirtualMidiPorts object.
//
// Two lanes deliver, each on its own thread and in order: one to the editor's
// input callbacks, one to the devices' receivers. Like a real cable, a device
// hears what the editor sent even while the editor's MIDI thread is busy.
//
// Locks: a lane's callbackMutex is held while its callbacks run, so that
// stopping an input or unplugging a device waits for a delivery in progress;
// it is recursive because a callback may close its own input. stateMutex
// guards everything else and is never held while calling out. Order:
// callbackMutex before stateMutex.
class VirtualMidiPorts::Hub
{
public:
    // One port, input or output, kept by id. An unplugged port is kept only while recording, with
    // present false and receiver null, so its sent record can still be read; loopbackInput -1
    // means no echo.
    struct Port
    {
        juce::String name;
        bool isInput = false;
        bool present = true;
        bool failsToOpen = false;
        Receiver* receiver = nullptr;
        PortId loopbackInput = -1;
        std::vector<SentMessage> sent;
    };

    // Shared between an InputHandle and openedInputs, so a delivery that copied it can still read
    // alive after the handle is deleted; only an alive, started entry gets its callback. name is
    // copied when opened and stays empty if the port was already gone.
    struct OpenedInput
    {
        PortId port = -1;
        juce::String name;
        MidiInputPortCallback* callback = nullptr;
        MidiInputPort* handle = nullptr;
        bool started = false;
        bool alive = true;
    };

    // shutDown must have joined both lane threads, or a thread still running would use this Hub's
    // members after they are destroyed.
    ~Hub() { jassert (! toInputs.thread.joinable() && ! toDevices.thread.joinable()); }

    // quitting is set under stateMutex, and a lane thread checks it under the same lock before it
    // waits, so the notify either wakes a waiting thread or reaches one that will see quitting.
    // quitting also stops enqueue from starting a thread later, so messages queued after this are
    // not delivered.
    void shutDown()
    {
        {
            const std::lock_guard<std::mutex> lock (stateMutex);
            quitting = true;
        }
        for (auto* lane : { &toInputs, &toDevices })
        {
            lane->wakeUp.notify_all();
            if (lane->thread.joinable())
                lane->thread.join();
        }
    }

    // Ids count up from 1 and are not reused, so -1 can mean no port; order keeps the order of
    // addition, which the map, sorted by id, does not show for listing.
    PortId addPort (const juce::String& name, bool isInput, Receiver* receiver)
    {
        const std::lock_guard<std::mutex> lock (stateMutex);
        const PortId id = nextPortId++;
        Port port;
        port.name = name;
        port.isInput = isInput;
        port.receiver = receiver;
        ports.emplace (id, std::move (port));
        order.push_back (id);
        return id;
    }

    // Holding the device lane's callbackMutex makes this wait for a receive() in progress, so on
    // return the receiver is out of use. Deliveries still queued for the port are dropped when
    // their turn comes, because find fails or present is false.
    void removePort (PortId id)
    {
        const std::lock_guard<std::recursive_mutex> callbackLock (toDevices.callbackMutex);
        const std::lock_guard<std::mutex> lock (stateMutex);
        order.erase (std::remove (order.begin(), order.end(), id), order.end());

        // Without a record to read back, nothing more can be asked of an
        // unplugged port: it goes, or every plugging in would leave one behind.
        if (! recording)
            ports.erase (id);
        else if (auto* port = find (id))
        {
            port->present = false;
            port->receiver = nullptr;
        }
    }

    void setRecording (bool shouldRecord)
    {
        const std::lock_guard<std::mutex> lock (stateMutex);
        recording = shouldRecord;
    }

    // An unknown output is ignored; the input id is not checked here, so an echo to a missing
    // input is dropped at delivery.
    void connectLoopback (PortId output, PortId input)
    {
        const std::lock_guard<std::mutex> lock (stateMutex);
        if (auto* port = find (output))
            port->loopbackInput = input;
    }

    void setFailsToOpen (PortId id, bool fails)
    {
        const std::lock_guard<std::mutex> lock (stateMutex);
        if (auto* port = find (id))
            port->failsToOpen = fails;
    }

    juce::StringArray namesOf (bool inputs)
    {
        const std::lock_guard<std::mutex> lock (stateMutex);
        juce::StringArray names;
        for (auto id : presentPorts (inputs))
            names.add (ports.at (id).name);
        return names;
    }

    // The id of the index-th present port, if it may be opened.
    PortId portToOpen (bool inputs, int index)
    {
        const std::lock_guard<std::mutex> lock (stateMutex);
        const auto present = presentPorts (inputs);
        // Any index outside the present ports, negative included, gives -1; for example, with two
        // present inputs, index 2 gives -1.
        if (! juce::isPositiveAndBelow (index, (int) present.size()))
            return -1;

        const PortId id = present[(size_t) index];
        return ports.at (id).failsToOpen ? -1 : id;
    }

    // Empty for a port unplugged since it was found to open.
    juce::String nameOf (PortId id)
    {
        const std::lock_guard<std::mutex> lock (stateMutex);
        auto* port = find (id);
        return port != nullptr ? port->name : juce::String();
    }

    // The entry is built before stateMutex is taken. If the port was removed meanwhile, the entry
    // is still listed with an empty name, and deliveries to it stop at the present check.
    std::shared_ptr<OpenedInput> registerInput (PortId id, MidiInputPortCallback& callback, MidiInputPort& handle)
    {
        auto entry = std::make_shared<OpenedInput>();
        entry->port = id;
        entry->callback = &callback;
        entry->handle = &handle;

        const std::lock_guard<std::mutex> lock (stateMutex);
        if (auto* port = find (id))
            entry->name = port->name;
        openedInputs.push_back (entry);
        return entry;
    }

    void setStarted (OpenedInput& entry, bool started)
    {
        // Taking the callback lock makes stop() wait for a delivery in progress.
        const std::lock_guard<std::recursive_mutex> callbackLock (toInputs.callbackMutex);
        const std::lock_guard<std::mutex> lock (stateMutex);
        entry.started = started;
    }

    // alive false makes a deliverToInput loop that already copied this entry skip it. Waiting on
    // callbackMutex means that, called from another thread, this returns only when the callback is
    // not running. From inside a callback on the lane thread, the recursive mutex lets it go
    // ahead.
    void unregisterInput (const std::shared_ptr<OpenedInput>& entry)
    {
        const std::lock_guard<std::recursive_mutex> callbackLock (toInputs.callbackMutex);
        const std::lock_guard<std::mutex> lock (stateMutex);
        entry->alive = false;
        entry->started = false;
        openedInputs.erase (std::remove (openedInputs.begin(), openedInputs.end(), entry), openedInputs.end());
    }

    int numOpenInputs()
    {
        const std::lock_guard<std::mutex> lock (stateMutex);
        return (int) openedInputs.size();
    }

    // Returns false for an unknown or unplugged output. The device copy and the loopback copy
    // share the due time now, which is also the recorded time. The lanes are woken only after
    // stateMutex is released, so the woken threads can take it.
    bool send (PortId output, const juce::MidiMessage& message)
    {
        {
            const std::lock_guard<std::mutex> lock (stateMutex);
            auto* port = find (output);
            if (port == nullptr || ! port->present)
                return false;

            const double now = nowMs();
            if (recording)
                port->sent.push_back ({ now, message });
            enqueue (toDevices, now, output, message);

            if (port->loopbackInput >= 0)
                enqueue (toInputs, now, port->loopbackInput, message);
        }
        toDevices.wakeUp.notify_all();
        toInputs.wakeUp.notify_all();
        return true;
    }

    // The input id is not checked; a message for an unknown or unplugged input is dropped at
    // delivery. For example, delayMs 5 sent at 1000.0 ms is due at 1005.0, so a later message with
    // delay 0 is delivered before it.
    void sendToInput (PortId input, const juce::MidiMessage& message, double delayMs)
    {
        {
            const std::lock_guard<std::mutex> lock (stateMutex);
            enqueue (toInputs, nowMs() + delayMs, input, message);
        }
        toInputs.wakeUp.notify_all();
    }

    // Returns a copy of the record, empty for an unknown id; a port removed while not recording
    // has none left.
    std::vector<SentMessage> sentOn (PortId output)
    {
        const std::lock_guard<std::mutex> lock (stateMutex);
        if (auto* port = find (output))
            return port->sent;
        return {};
    }

    void clearSent()
    {
        const std::lock_guard<std::mutex> lock (stateMutex);
        for (auto& [id, port] : ports)
            port.sent.clear();
    }

    bool waitUntilIdle (int timeoutMs)
    {
        // A device's reply may follow a delivery to it, and the other way
        // round: idle means both lanes are, at the same moment.
        std::unique_lock<std::mutex> lock (stateMutex);
        // The predicate is checked again each time idle is notified, which run does whenever a
        // lane runs dry or holds, and which holdInputs does. A lane whose thread never started has
        // an empty queue and counts as idle.
        return idle.wait_for (lock, std::chrono::milliseconds (timeoutMs), [this] { return toInputs.isIdle() && toDevices.isIdle(); });
    }

    // passes 0 holds now, a positive count lets that many through, and -1 stops holding. idle is
    // notified because holding can make the input lane idle at once, with messages still queued.
    void holdInputs (int passes)
    {
        {
            const std::lock_guard<std::mutex> lock (stateMutex);
            toInputs.passesLeft = passes;
        }
        toInputs.wakeUp.notify_all();
        idle.notify_all();
    }

    int numHeldForInputs()
    {
        const std::lock_guard<std::mutex> lock (stateMutex);
        // Queued messages count as held only while the lane holds. For example, after
        // releaseInputDelivery(2) with five queued, this reads 0 until the second message is taken
        // out, then 3.
        return toInputs.passesLeft == 0 ? (int) toInputs.queue.size() : 0;
    }

private:
    struct Delivery
    {
        PortId port = -1;
        juce::MidiMessage message;
    };

    // Ordered by due time, then by the order they were queued.
    using QueueKey = std::pair<double, juce::uint64>;

    struct Lane
    {
        std::recursive_mutex callbackMutex;
        std::condition_variable wakeUp;
        // Keys pair the due time with a sequence shared by both lanes, so two messages due at the
        // same moment leave in the order they were queued.
        std::map<QueueKey, Delivery> queue;
        // True while a delivery is being made with stateMutex released, so waitUntilIdle does not
        // report idle in the middle of a callback.
        bool delivering = false;
        std::thread thread;
        // How many more messages may pass before the lane holds the rest;
        // negative while it holds nothing.
        int passesLeft = -1;

        bool isHolding() const { return passesLeft == 0; }
        // A holding lane counts as idle however much is queued.
        bool isIdle() const { return (queue.empty() || isHolding()) && ! delivering; }
    };

    // Callers hold stateMutex; returns null for an id never added or erased by removePort.
    Port* find (PortId id)
    {
        auto it = ports.find (id);
        return it != ports.end() ? &it->second : nullptr;
    }

    std::vector<PortId> presentPorts (bool inputs) const
    {
        std::vector<PortId> result;
        for (auto id : order)
        {
            const auto& port = ports.at (id);
            if (port.present && port.isInput == inputs)
                result.push_back (id);
        }
        return result;
    }

    // With stateMutex held. A lane's thread starts with its first delivery,
    // not before: with both waiting from the start, the demo showed its first
    // frame about 10 ms later, half as late again.
    void enqueue (Lane& lane, double due, PortId port, const juce::MidiMessage& message)
    {
        lane.queue.emplace (QueueKey { due, nextSequence++ }, Delivery { port, message });
        if (! lane.thread.joinable() && ! quitting)
            lane.thread = std::thread ([this, &lane] { run (lane); });
    }

    // Holds stateMutex except while waiting and while making a delivery, so the queue, passesLeft
    // and delivering change only under it.
    void run (Lane& lane)
    {
        std::unique_lock<std::mutex> lock (stateMutex);

        while (! quitting)
        {
            if (lane.queue.empty() || lane.isHolding())
            {
                idle.notify_all();
                lane.wakeUp.wait (lock);
                continue;
            }

            const double waitMs = lane.queue.begin()->first.first - nowMs();
            if (waitMs > 0.0)
            {
                // The +1 µs keeps a due time less than a microsecond away from giving a zero wait:
                // 0.0004 ms truncates to 0 µs and waits 1. After waking, the loop reads the front
                // again, since an earlier delivery may have been queued meanwhile.
                lane.wakeUp.wait_for (lock, std::chrono::microseconds ((juce::int64) (waitMs * 1000.0) + 1));
                continue;
            }

            // The delivery is moved out and erased before unlocking, so senders can queue more
            // while the call runs. passesLeft counts when a message is taken out: at 2, the second
            // message taken brings it to 0 and the rest are held.
            const Delivery delivery = std::move (lane.queue.begin()->second);
            lane.queue.erase (lane.queue.begin());
            lane.delivering = true;
            if (lane.passesLeft > 0)
                --lane.passesLeft;
            lock.unlock();

            {
                const std::lock_guard<std::recursive_mutex> callbackLock (lane.callbackMutex);
                // The order callbackMutex before stateMutex holds here because stateMutex was
                // released just above.
                if (&lane == &toInputs)
                    deliverToInput (delivery);
                else
                    deliverToDevice (delivery);
            }

            lock.lock();
            lane.delivering = false;
        }
    }

    // Listeners are copied under stateMutex and called without it, so a callback may open, close,
    // start or stop inputs; every input opened on the port hears the message, in the order the
    // inputs were opened.
    void deliverToInput (const Delivery& delivery)
    {
        std::vector<std::shared_ptr<OpenedInput>> listeners;
        {
            const std::lock_guard<std::mutex> lock (stateMutex);
            auto* port = find (delivery.port);
            if (port == nullptr || ! port->present)
                return;

            for (auto& entry : openedInputs)
                if (entry->port == delivery.port)
                    listeners.push_back (entry);
        }

        for (auto& entry : listeners)
        {
            MidiInputPortCallback* callback = nullptr;
            {
                // A callback earlier in this loop may have closed this input.
                const std::lock_guard<std::mutex> lock (stateMutex);
                if (entry->alive && entry->started)
                    callback = entry->callback;
            }
            if (callback != nullptr)
                callback->handleIncomingMidiMessage (entry->handle, delivery.message);
        }
    }

    // The receiver is read under stateMutex and called without it. removePort cannot null it
    // meanwhile, since it waits on this lane's callbackMutex, which run holds around this call.
    void deliverToDevice (const Delivery& delivery)
    {
        Receiver* receiver = nullptr;
        {
            const std::lock_guard<std::mutex> lock (stateMutex);
            if (auto* port = find (delivery.port); port != nullptr && port->present)
                receiver = port->receiver;
        }
        if (receiver != nullptr)
            receiver->receive (delivery.message);
    }

    std::mutex stateMutex;
    std::condition_variable idle;
    Lane toInputs, toDevices;

    // A removed port stays here, marked not present, only if recording was on when it was removed.
    std::map<PortId, Port> ports;
    std::vector<PortId> order;
    std::vector<std::shared_ptr<OpenedInput>> openedInputs;
    PortId nextPortId = 1;
    juce::uint64 nextSequence = 0;
    // Set once by shutDown and never cleared, so no lane thread starts again.
    bool quitting = false;
    // On by default. Turning it off keeps ports that are already unplugged and their records, and
    // affects only later sends and removals.
    bool recording = true;
};

//==============================================================================
class VirtualMidiPorts::InputHandle final : public MidiInputPort
{
public:
    // hub is declared before entry, so it is set before entry's initializer calls registerInput on
    // it; callbacks receive this handle as the source port.
    InputHandle (std::shared_ptr<Hub> hubToUse, PortId port, MidiInputPortCallback& callback)
        : hub (std::move (hubToUse)), entry (hub->registerInput (port, callback, *this))
    {
    }

    // Waits for any delivery in progress on another thread, so the callback is not called after
    // the handle is gone.
    ~InputHandle() override { hub->unregisterInput (entry); }

    void start() override { hub->setStarted (*entry, true); }
    void stop() override { hub->setStarted (*entry, false); }
    juce::String getName() const override { return entry->name; }

private:
    std::shared_ptr<Hub> hub;
    std::shared_ptr<Hub::OpenedInput> entry;
};

class VirtualMidiPorts::OutputHandle final : public MidiOutputPort
{
public:
    // The name is read once, when the port is opened; later sends return false once the port is
    // unplugged.
    OutputHandle (std::shared_ptr<Hub> hubToUse, PortId portToUse) : hub (std::move (hubToUse)), port (portToUse), name (hub->nameOf (port))
    {
    }

    bool sendMessageNow (const juce::MidiMessage& message) override { return hub->send (port, message); }
    juce::String getName() const override { return name; }

private:
    std::shared_ptr<Hub> hub;
    PortId port;
    juce::String name;
};

//==============================================================================
VirtualMidiPorts::VirtualMidiPorts() : hub (std::make_shared<Hub>()) {}

// Joins the lane threads. Open handles keep the Hub alive, but nothing they queue after this is
// delivered.
VirtualMidiPorts::~VirtualMidiPorts() { hub->shutDown(); }

VirtualMidiPorts::PortId VirtualMidiPorts::addInput (const juce::String& name) { return hub->addPort (name, true, nullptr); }

VirtualMidiPorts::PortId VirtualMidiPorts::addOutput (const juce::String& name, Receiver* receiver)
{
    return hub->addPort (name, false, receiver);
}

void VirtualMidiPorts::removePort (PortId port) { hub->removePort (port); }
void VirtualMidiPorts::connectLoopback (PortId output, PortId input) { hub->connectLoopback (output, input); }
void VirtualMidiPorts::setFailsToOpen (PortId port, bool fails) { hub->setFailsToOpen (port, fails); }

void VirtualMidiPorts::sendToInput (PortId input, const juce::MidiMessage& message, double delayMs)
{
    hub->sendToInput (input, message, delayMs);
}

std::vector<VirtualMidiPorts::SentMessage> VirtualMidiPorts::getSentMessages (PortId output) const { return hub->sentOn (output); }

void VirtualMidiPorts::clearSentMessages() { hub->clearSent(); }
void VirtualMidiPorts::setRecording (bool shouldRecord) { hub->setRecording (shouldRecord); }
int VirtualMidiPorts::getNumOpenInputs() const { return hub->numOpenInputs(); }
bool VirtualMidiPorts::waitUntilIdle (int timeoutMs) const { return hub->waitUntilIdle (timeoutMs); }
void VirtualMidiPorts::holdInputDelivery() { hub->holdInputs (0); }
// Any negative count becomes -1, which lets everything through; a count of 0 holds, just as
// holdInputDelivery does.
void VirtualMidiPorts::releaseInputDelivery (int count) { hub->holdInputs (count < 0 ? -1 : count); }
int VirtualMidiPorts::getNumHeldForInputs() const { return hub->numHeldForInputs(); }

juce::StringArray VirtualMidiPorts::getInputNames() { return hub->namesOf (true); }
juce::StringArray VirtualMidiPorts::getOutputNames() { return hub->namesOf (false); }

// An empty pointer means an index outside the present inputs, or a port set to fail to open.
std::unique_ptr<MidiInputPort> VirtualMidiPorts::openInput (int index, MidiInputPortCallback& callback)
{
    const PortId port = hub->portToOpen (true, index);
    if (port < 0)
        return {};
    return std::make_unique<InputHandle> (hub, port, callback);
}

std::unique_ptr<MidiOutputPort> VirtualMidiPorts::openOutput (int index)
{
    const PortId port = hub->portToOpen (false, index);
    if (port < 0)
        return {};
    return std::make_unique<OutputHandle> (hub, port);
}
