/*
 * Builds a CommandLineSpec's usage line and help text from its fields, and joins option lists;
 * helpText starts with the synopsis and then lines up each option's help in one column.
 */
#include "command-line/CommandLineSpec.h"

juce::String OptionSpec::label() const { return name + (valueName.isNotEmpty() ? " " + valueName : juce::String()); }

juce::String CommandLineSpec::synopsis (const juce::String& program) const
{
    juce::String text = program;
    for (const auto& part : { name, arguments })
        if (part.isNotEmpty())
            text << " " << part;

    // What must be given first, then what may be.
    for (const auto& option : options)
        if (option.required)
            text << " " << option.label();
    for (const auto& option : options)
        if (! option.required)
            text << " [" << option.label() << "]";
    return text;
}

juce::String CommandLineSpec::helpText (const juce::String& program) const
{
    juce::String text = "Usage: " + synopsis (program) + "\n\n" + summary + "\n";
    if (description.isNotEmpty())
        text << "\n" << description << "\n";

    text << "\nOptions:\n";
    // Starting at the length of "--help" keeps the extra help line aligned too; with a longest
    // label "--memory N" (10), every label is padded to 12 columns.
    int width = 6; // "--help"
    for (const auto& option : options)
        width = juce::jmax (width, option.label().length());

    for (const auto& option : options)
        text << "  " << option.label().paddedRight (' ', width + 2) << option.help << "\n";
    text << "  " << juce::String ("--help").paddedRight (' ', width + 2) << "Shows this help.\n";
    return text;
}

// The first list is taken by value and the second is appended after it, keeping both lists' order.
std::vector<OptionSpec> withOptions (std::vector<OptionSpec> options, const std::vector<OptionSpec>& more)
{
    options.insert (options.end(), more.begin(), more.end());
    return options;
}
