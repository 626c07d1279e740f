#include "ui/ScopedBusyScreen.h"

namespace
{
// On X11 a window still being copied to the screen from shared memory holds
// back its next drawing until the server says the copy is done, and that
// news is only read by the message loop, which is about to be blocked. Ask
// the server for everything it owes (a round trip) and take the news here.
void collectFinishedScreenCopies()
{
#if JUCE_LINUX || JUCE_BSD
    auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
    if (windowSystem == nullptr || windowSystem->getDisplay() == nullptr)
        return;

    {
        const juce::XWindowSystemUtilities::ScopedXLock lock;
        juce::X11Symbols::getInstance()->xSync (windowSystem->getDisplay(), False);
    }

    for (int i = juce::ComponentPeer::getNumPeers(); --i >= 0;)
        windowSystem->processPendingPaintsForWindow ((::Window) juce::ComponentPeer::getPeer (i)->getNativeHandle());
#endif
}
} // namespace

ScopedBusyScreen::ScopedBusyScreen()
{
    collectFinishedScreenCopies();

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
