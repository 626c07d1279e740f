#include "app/RestingMemory.h"

#if defined(__GLIBC__)
    #include <malloc.h>
#endif

void RestingMemory::connectionEntered (KeyboardConnection::State state)
{
    if (isResting (state))
        startTimer (settleMs);
    else
        stopTimer();
}

bool RestingMemory::isResting (KeyboardConnection::State state)
{
    using State = KeyboardConnection::State;
    return state == State::connected || state == State::notFound || state == State::unplugged;
}

void RestingMemory::timerCallback()
{
    stopTimer();
#if defined(__GLIBC__)
    // Also hands back the free pages inside the heap, not only those at its end.
    malloc_trim (0);
#endif
}
