#pragma once

#include "JuceIncludes.h"

// What each setting may hold: one rule for the read-back, the settings file,
// vorloctl and the chart, so that every value the editor takes in it can
// also save, load back, name and send.
//
// - a control's mode is 0 to 14;
// - a control's channel is 0 to 15 (MIDI channels 1 to 16), 64, 65 (the
//   global channel), 126 or 127, the channels the chart names;
// - its number, min/LSB, max/MSB and option are 0 to 127;
// - the global channel is 0 to 15, the knob acceleration 0 to 2 and the
//   velocity curves 0 to 3: what their boxes offer, and what Send writes;
// - the other globals and curves are kept as they come, in 16 bits.
namespace ValueRules
{
constexpr int numModes = 15;
constexpr int globalChannelValue = 0x41;

bool fitsControl (int parameter, int value);
bool fitsGlobal (int index, int value);
bool fitsCurve (int index, int value);

// Says why a value does not fit, as "mode 99 is not a mode" or "the global
// channel 20 is not a channel from 1 to 16"; empty when it fits.
juce::String whyNotControl (int parameter, int value);
juce::String whyNotGlobal (int index, int value);
juce::String whyNotCurve (int index, int value);

// The chart's name of a channel that is not one of the sixteen ("Lwr - 0x40",
// "Master - 0x41", "All - 0x7E", "Pnl - 0x7F"); empty for any other value.
juce::String namedChannel (int channel);
} // namespace ValueRules
