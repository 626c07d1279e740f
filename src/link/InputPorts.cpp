#include "link/InputPorts.h"

void InputPorts::openAll()
{
    closeAll();

    const int count = ports.getInputNames().size();
    const juce::ScopedLock locked (lock);

    for (int i = 0; i < count; ++i)
    {
        if (auto input = ports.openInput (i, callback))
        {
            input->start();
            opened.push_back (std::move (input));
        }
    }
}

void InputPorts::keepOnly (const juce::String& name)
{
    // Stopping an input waits for its callback to return, and that callback
    // may be waiting for a lock of the caller's: the others are taken out
    // under the lock and stopped outside it.
    std::vector<std::unique_ptr<MidiInputPort>> closing;
    bool kept = false;
    {
        const juce::ScopedLock locked (lock);
        for (auto& input : opened)
        {
            if (! kept && input->getName() == name)
                kept = true;
            else
                closing.push_back (std::move (input));
        }
        opened.erase (std::remove (opened.begin(), opened.end(), nullptr), opened.end());
    }

    for (auto& input : closing)
        input->stop();
    closing.clear();

    if (kept)
        return;

    const int index = ports.getInputNames().indexOf (name);
    if (index < 0)
        return;

    if (auto input = ports.openInput (index, callback))
    {
        input->start();
        const juce::ScopedLock locked (lock);
        opened.push_back (std::move (input));
    }
}

void InputPorts::closeAll()
{
    // Stopping an input waits for its callback to return, and that callback
    // may be waiting for a lock of the caller's: take the inputs out under
    // the lock and stop them outside it.
    std::vector<std::unique_ptr<MidiInputPort>> closing;
    {
        const juce::ScopedLock locked (lock);
        closing.swap (opened);
    }

    for (auto& input : closing)
        input->stop();

    closing.clear();
}
