#pragma once

#include "JuceIncludes.h"

// What the editor needs of the connection to the display that JUCE does not
// offer. Elsewhere than on X11, and without a display, it does nothing.
namespace DisplayConnection
{
// Takes the display's news of windows finished being copied to the screen,
// which the message loop would otherwise read. A window with a copy still on
// its way holds back its next drawing until that news is taken.
void takeNewsOfFinishedScreenCopies();

// Paints what the component's window has waiting now, instead of at the
// display's next frame tick, if the display shows the window. What the
// display has sent meanwhile, the window's exposure among it, is handled
// first, as the message loop would, so that the window is painted once.
// Returns whether it was painted.
bool paintNowIfShown (juce::Component&);
} // namespace DisplayConnection
