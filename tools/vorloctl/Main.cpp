/*
 * Starts JUCE, then runs the tool on the console, showing progress only when standard error is a
 * terminal.
 */
#include "vorloctl/Vorloctl.h"

#include <iostream>
#include <unistd.h>

int main (int argc, char* argv[])
{
    const juce::ScopedJuceInitialiser_GUI juceInitialiser;

    ToolContext context { std::cout, std::cerr };
    context.showsProgress = isatty (STDERR_FILENO) != 0;
    return runVorloctl (argc, argv, context);
}
