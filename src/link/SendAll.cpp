#include "link/SendAll.h"

#include "protocol/OrvaneMidiMessage49.h"

namespace
{
constexpr int pitchStrip = 0x41;
// In the order they are sent.
constexpr int sentCurves[] = { 4, 1, 3 };
} // namespace

juce::String SendAllReport::describeProblem (int memory) const
{
    const auto memoryText = "memory " + juce::String (memory);
    if (stored)
    {
        if (valuesOutOfRange.isEmpty())
            return {};
        return "Stored in " + memoryText + ", but these values do not fit the keyboard and were not sent: "
            + valuesOutOfRange.joinIntoString (", ") + ". The keyboard kept its own values for them.";
    }

    // However far a send got, it stored nothing; how far it got tells how
    // much of the set the keyboard has taken meanwhile.
    juce::String text = "Sending to the keyboard failed: ";
    if (valuesToSend > 0)
    {
        const auto wholeSet = juce::String (valuesToSend) + (valuesToSend == 1 ? " setting" : " settings");
        if (valuesSent == valuesToSend)
            text << "all " << wholeSet << " reached it, but ";
        else
            text << (valuesSent == 0 ? "none of the " : "only " + juce::String (valuesSent) + " of ") << wholeSet << " reached it, and ";
    }
    text << "nothing was stored into " << memoryText << ". Check that the keyboard is connected, then send again.";
    return text;
}

bool SendAll::isControlSent (int id) { return id != pitchStrip; }

bool SendAll::isGlobalSent (int index) { return index == OrvaneMidiMessage49::globalMidiChannel; }

bool SendAll::isCurveSent (int index) { return std::find (std::begin (sentCurves), std::end (sentCurves), index) != std::end (sentCurves); }

SendAllReport SendAll::toMemory (const ValueCache& cache, KeyboardOutput& output, int memory)
{
    SendAllReport report;

    // The whole set first, so that a send cut short can say how much of it
    // the keyboard got.
    std::vector<juce::MidiMessage> values;
    for (const int id : cache.getControlsWithNumber())
    {
        if (! isControlSent (id))
            continue;

        bool leftAlone = false;
        for (int p = 1; p <= 6; ++p)
        {
            const int value = cache.getItemParam (p, id);
            if (value < 0)
                continue;

            if (cache.isAssumed (p, id))
                leftAlone = true;
            else
                values.push_back (OrvaneMidiMessage49::createValue (p, id, value, 0));
        }

        if (leftAlone)
            report.controlsLeftAlone.push_back (id);
    }

    const auto addParameter = [&] (const juce::String& name, int value, ValueSource source, auto&& createMessage)
    {
        if (source == ValueSource::assumed)
            return;
        if (! OrvaneMidiMessage49::isDataByte (value))
            report.valuesOutOfRange.add (name + " (" + juce::String (value) + ")");
        else
            values.push_back (createMessage (value));
    };

    constexpr int globalChannel = OrvaneMidiMessage49::globalMidiChannel;
    addParameter ("global " + juce::String (globalChannel), cache.getGlobal (globalChannel), cache.getGlobalSource (globalChannel),
                  [] (int value) { return OrvaneMidiMessage49::createGlobalValue (globalChannel, value); });

    for (const int curve : sentCurves)
        addParameter ("curve " + juce::String (curve), cache.getCurve (curve), cache.getCurveSource (curve),
                      [curve] (int value) { return OrvaneMidiMessage49::createCurveValue (curve, value); });

    report.valuesToSend = (int) values.size();

    // A system port whose device vanished swallows messages without a word:
    // look before sending anything, and again before storing.
    if (! output.isPresent())
    {
        output.markUnplugged();
        return report;
    }

    // The first message that does not leave ends the send: the keyboard would
    // otherwise store a set with holes in it.
    for (const auto& value : values)
    {
        if (! output.send (value))
        {
            ++report.valuesFailed;
            return report;
        }
        ++report.valuesSent;
    }

    if (! output.isPresent())
    {
        output.markUnplugged();
        return report;
    }

    report.stored = output.send (OrvaneMidiMessage49::createStoreToMemory (memory));
    return report;
}
