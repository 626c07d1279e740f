/*
 * Keeps eight pad gains, each with an unread flag, and moves them between the editor and the
 * keyboard through the manager. The constructor starts every pad at the default and unread.
 * readFromKeyboard rewrites both arrays from the replies, reset and set mark pads as chosen, and
 * apply writes only the pads not unread before storing the memory. The static describe functions
 * turn unread lists and apply results into text for the user.
 */
#include "calibration/PadGains.h"

#include "protocol/OrvaneMidiMessage49.h"

namespace
{
// "1", "1 and 2", "1, 2 and 3": pad numbers as people count them.
juce::String listPadNumbers (const std::vector<int>& pads)
{
    juce::StringArray numbers;
    for (const int pad : pads)
        numbers.add (juce::String (pad + 1));

    // An empty list gives an empty string and one pad gives just its number; for indices {0, 3, 6}
    // the last number is split off and the rest joined, giving "1, 4 and 7".
    if (numbers.size() < 2)
        return numbers.joinIntoString ("");

    const auto last = numbers[numbers.size() - 1];
    numbers.remove (numbers.size() - 1);
    return numbers.joinIntoString (", ") + " and " + last;
}
} // namespace

PadGains::PadGains (OrvaneManager49& managerToUse) : manager (managerToUse)
{
    gains.fill ((juce::int16) defaultGain);
    // Before any read nothing is known, so every pad starts unread, unlike reset, which counts the
    // default as chosen.
    unread.fill (true);
}

void PadGains::reset()
{
    gains.fill ((juce::int16) defaultGain);
    unread.fill (false);
}

void PadGains::readFromKeyboard()
{
    // Each query is sent up to three times: a keyboard that answered none of
    // them has stopped answering, and is not kept waited on for every pad.
    bool answering = true;
    for (int pad = 0; pad < numPads; ++pad)
    {
        // Any memory will do for the reply: the gains live in one place.
        const int gain = answering ? manager.queryValue (OrvaneMidiMessage49::parameterPadGain, itemOfPad (pad), -1) : -1;
        // A negative reply means no answer; once one comes back, answering stays false and later
        // pads skip the query: if pad index 2 fails, indices 2 to 7 end unread at 64.
        answering = gain >= 0;
        unread[(size_t) pad] = gain < 0;
        gains[(size_t) pad] = (juce::int16) (gain < 0 ? defaultGain : gain);
    }
}

PadGains::ApplyResult PadGains::apply()
{
    // These checks run before anything is sent, so a missing keyboard or output leaves the
    // pad-gain memory untouched.
    if (! manager.isKeyboardDetected())
        return ApplyResult::keyboardNotDetected;

    if (! manager.isKeyboardOutputPresent())
        return ApplyResult::notSent;

    // The default shown for an unread pad is not the keyboard's gain: writing
    // it would replace a calibration the user never saw.
    for (int pad = 0; pad < numPads; ++pad)
        if (! unread[(size_t) pad]
            && ! manager.sendValue (OrvaneMidiMessage49::parameterPadGain, itemOfPad (pad), gains[(size_t) pad],
                                    OrvaneMidiMessage49::padGainMemory))
            return ApplyResult::notSent;

    // Checking the output again after storing catches a keyboard that went away while the calls
    // still returned true.
    if (! manager.storeToMemory (OrvaneMidiMessage49::padGainMemory) || ! manager.isKeyboardOutputPresent())
        return ApplyResult::notSent;

    return ApplyResult::applied;
}

// pad must be 0 to 7, as the arrays are indexed without a check; set narrows the gain to int16
// without clamping.
int PadGains::get (int pad) const { return gains[(size_t) pad]; }

void PadGains::set (int pad, int gain)
{
    gains[(size_t) pad] = (juce::int16) gain;
    unread[(size_t) pad] = false;
}

std::vector<int> PadGains::getUnreadPads() const
{
    std::vector<int> pads;
    for (int pad = 0; pad < numPads; ++pad)
        if (unread[(size_t) pad])
            pads.push_back (pad);
    return pads;
}

juce::String PadGains::describeUnreadPads (const std::vector<int>& pads)
{
    const auto shown = juce::String (defaultGain) + "/" + juce::String (defaultGain);

    if (pads.empty())
        return {};
    if ((int) pads.size() == numPads)
        return "The keyboard gave none of the pad gains: every pad shows the default, " + shown + ".";
    // Singular and plural differ: {4} gives "The gain of pad 5 could not be read..." and {4, 5}
    // gives "The gains of pads 5 and 6...".
    if (pads.size() == 1)
        return "The gain of pad " + listPadNumbers (pads) + " could not be read from the keyboard: it shows the default, " + shown + ".";
    return "The gains of pads " + listPadNumbers (pads) + " could not be read from the keyboard: they show the default, " + shown + ".";
}

juce::String PadGains::describeApplied (const std::vector<int>& unreadPads)
{
    const juce::String stored = "Stored in the keyboard's pad-gain memory";
    if (unreadPads.empty())
        return stored;
    // With all eight unread nothing was written, so the stored sentence is dropped; {1, 2} gives
    // the stored sentence followed by "; pads 2 and 3 kept their own".
    if ((int) unreadPads.size() == numPads)
        return "No pad's gain was read or set: the keyboard kept its own";
    return stored + (unreadPads.size() == 1 ? "; pad " : "; pads ") + listPadNumbers (unreadPads) + " kept "
         + (unreadPads.size() == 1 ? "its own" : "their own");
}

juce::String PadGains::describeApplyProblem (ApplyResult result)
{
    switch (result)
    {
        case ApplyResult::keyboardNotDetected: return "The keyboard has not been detected, so pad calibration can't be set.";
        case ApplyResult::notSent:
            return "The pad gains could not be sent to the keyboard, so they were not stored. "
                   "Check that the keyboard is plugged in, then try again.";
        // applied leaves the switch and returns the empty string, which callers read as no
        // problem.
        case ApplyResult::applied: break;
    }
    return {};
}
