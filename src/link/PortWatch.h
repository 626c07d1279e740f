#pragma once

#include "link/MidiPorts.h"

// What changed on the MIDI ports. JUCE tells nothing when MIDI devices come
// and go, so the editor reads the port lists about once a second and compares
// them with the lists it last took. Message thread.
class PortWatch
{
public:
    explicit PortWatch (MidiPorts& ports);

    // The outputs listed now.
    juce::StringArray readOutputs() const { return ports.getOutputNames(); }

    // Whether outputs lists one not in the lists last taken.
    bool hasNewOutput (const juce::StringArray& outputs) const;

    // Takes outputs as the lists to compare with from now on; those named in
    // leftOut are left out, so that they count as new once listed.
    void take (const juce::StringArray& outputs, const juce::StringArray& leftOut = {});

    // Whether the keyboard's ports are listed: its output, and its input
    // where it has one of its own (without inputs, the port-name fallback
    // gives both the output's name).
    bool areListed (const juce::StringArray& outputs, const juce::String& inputName, const juce::String& outputName) const;

private:
    MidiPorts& ports;
    juce::StringArray outputsTaken;
};
