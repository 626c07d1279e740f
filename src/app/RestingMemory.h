#pragma once

#include "panel/KeyboardConnection.h"

// Gives the memory freed since start-up, or since the last read of the
// keyboard, back to the system once the connection has come to rest. The C
// library keeps freed memory inside the process for its next allocations;
// what the first frame, the search, the read-back and the repaints after
// them used for a moment lies scattered through the heap and stays resident
// there: about a quarter of a megabyte, for an editor that then mostly waits.
class RestingMemory : private juce::Timer
{
public:
    // Told of every state the connection enters.
    void connectionEntered (KeyboardConnection::State state);

    // Long enough for the panel to have shown what the connection found.
    static constexpr int settleMs = 1000;

private:
    static bool isResting (KeyboardConnection::State state);
    void timerCallback() override;
};
