/*
 * Queues events from the MIDI input thread under one lock and hands the whole queue over in one
 * swap, collapsing repeated moves of a control as they are added.
 */
#include "link/PostedEvents.h"

#include "link/OrvaneManagerListener.h"

bool PostedEvents::isMove (const Event& event)
{
    if (event.identity)
        return false;

    switch (event.event)
    {
        case eventControlMoved:
        case eventModulationMoved:
        case eventPitchMoved:
        case eventSwitch50Moved:
        case eventSwitch51Moved:
        case eventSwitch52Moved:
        case eventSwitch53Moved:
        case eventPadPressure:
        case eventControlTouched: return true;
        default: return false;
    }
}

void PostedEvents::add (Event event)
{
    const juce::ScopedLock locked (lock);
    // Only the trailing run of moves is searched, so a dropped move never jumps past an identity
    // reply or other event. For example, moves of control 5 then 7 followed by a new move of 5
    // leave 7, then the new 5.
    if (isMove (event))
        for (auto earlier = events.rbegin(); earlier != events.rend() && isMove (*earlier); ++earlier)
            if (earlier->event == event.event && earlier->a == event.a)
            {
                // A reverse iterator's base points one past its element, so
                // std::next(earlier).base() is the element itself.
                events.erase (std::next (earlier).base());
                break;
            }
    events.push_back (std::move (event));
}

std::vector<PostedEvents::Event> PostedEvents::takeAll()
{
    std::vector<Event> taken;
    const juce::ScopedLock locked (lock);
    taken.swap (events);
    return taken;
}
