/*
 * Compares the MIDI outputs listed now with a list taken earlier, and checks whether the
 * keyboard's ports are still listed.
 */
#include "link/PortWatch.h"

PortWatch::PortWatch (MidiPorts& portsToWatch) : ports (portsToWatch) {}

bool PortWatch::hasNewOutput (const juce::StringArray& outputs) const
{
    return std::any_of (outputs.begin(), outputs.end(), [this] (const juce::String& name) { return ! outputsTaken.contains (name); });
}

void PortWatch::take (const juce::StringArray& outputs, const juce::StringArray& leftOut)
{
    outputsTaken = outputs;
    for (const auto& name : leftOut)
        outputsTaken.removeString (name);
}

bool PortWatch::areListed (const juce::StringArray& outputs, const juce::String& inputName, const juce::String& outputName) const
{
    // When both names are the same, only the output list decides, so a fallback pairing with no
    // input of its own still counts as listed.
    return outputs.contains (outputName) && (inputName == outputName || ports.getInputNames().contains (inputName));
}
