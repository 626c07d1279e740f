/*
 * The two options each keyboard-facing command of vorloctl adds; ports takes the first by index,
 * so the order matters.
 */
#include "vorloctl/CommandSpec.h"

std::vector<OptionSpec> deviceOptions()
{
    return {
        { "--simulated", {}, "Talks to a simulated keyboard instead of the system's MIDI ports." },
        { "--trace", {}, "Prints every MIDI message sent and received, with its time and meaning, on standard error." },
    };
}
