#include "ui/DisplayConnection.h"

#if JUCE_LINUX || JUCE_BSD
    #include <juce_events/native/juce_linux_EventLoopInternal.h>
#endif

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

bool paintNowIfShown (juce::Component& component)
{
    auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
    auto* display = windowSystem != nullptr ? windowSystem->getDisplay() : nullptr;
    auto* peer = component.getPeer();
    if (display == nullptr || peer == nullptr)
        return false;

    // A round trip: what the display sent before its answer, the exposure of
    // a window just mapped among it, waits in the queue after it.
    bool shown = false;
    {
        const juce::XWindowSystemUtilities::ScopedXLock lock;
        XWindowAttributes attributes;
        shown = juce::X11Symbols::getInstance()->xGetWindowAttributes (display, (::Window) peer->getNativeHandle(), &attributes) != 0
             && attributes.map_state == IsViewable;
    }

    // The message loop looks at the queue only when more arrives from the
    // display: it is handled here, as the loop would, the exposure included,
    // so that the window is painted once.
    const juce::Component::SafePointer<juce::Component> stillThere (&component);
    juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd (juce::X11Symbols::getInstance()->xConnectionNumber (display));
    if (! shown || stillThere == nullptr || (peer = component.getPeer()) == nullptr)
        return false;

    peer->performAnyPendingRepaintsNow();
    return true;
}
#else
void takeNewsOfFinishedScreenCopies() {}
bool paintNowIfShown (juce::Component&) { return false; }
#endif
} // namespace DisplayConnection
