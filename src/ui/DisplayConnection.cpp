#include "ui/DisplayConnection.h"

namespace DisplayConnection
{
#if JUCE_LINUX || JUCE_BSD
void takeNewsOfFinishedScreenCopies()
{
    auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
    auto* display = windowSystem != nullptr ? windowSystem->getDisplay() : nullptr;
    if (display == nullptr)
        return;

    // A round trip: everything the display owes is in the queue after it.
    {
        const juce::XWindowSystemUtilities::ScopedXLock lock;
        juce::X11Symbols::getInstance()->xSync (display, False);
    }
    for (int i = juce::ComponentPeer::getNumPeers(); --i >= 0;)
        windowSystem->processPendingPaintsForWindow ((::Window) juce::ComponentPeer::getPeer (i)->getNativeHandle());
}
#else
void takeNewsOfFinishedScreenCopies() {}
#endif
} // namespace DisplayConnection
