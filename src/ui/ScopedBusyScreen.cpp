#include "ui/ScopedBusyScreen.h"

#include "ui/DisplayConnection.h"

ScopedBusyScreen::ScopedBusyScreen()
{
    // A window whose last drawing is still on its way to the screen would
    // hold back the drawing below until the message loop, about to be
    // blocked, read that it arrived.
    DisplayConnection::takeNewsOfFinishedScreenCopies();

    for (int i = juce::ComponentPeer::getNumPeers(); --i >= 0;)
        juce::ComponentPeer::getPeer (i)->performAnyPendingRepaintsNow();

    juce::MouseCursor::showWaitCursor();

    // Drawing and cursor changes may wait in the display connection's queue
    // until the next event is read. Asking where the mouse is waits for the
    // display's answer, which sends everything queued before it. Without a
    // window there is nothing to send, and maybe no display to ask.
    if (juce::ComponentPeer::getNumPeers() > 0)
        juce::ignoreUnused (juce::Desktop::getMousePosition());
}

ScopedBusyScreen::~ScopedBusyScreen() { juce::MouseCursor::hideWaitCursor(); }
