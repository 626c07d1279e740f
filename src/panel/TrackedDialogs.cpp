/*
 * Wraps another Dialogs and keeps a count of the dialogs that are open, calling onAllClosed when
 * that count falls to zero. Each blocking call is counted by a Scope around the inner call, and
 * the Scope's destructor takes the count down as the call returns. The non-blocking message box
 * counts up at once and counts down in its close callback. That callback reaches this object only
 * through a weak pointer, because the box may close after this object is gone.
 */
#include "panel/TrackedDialogs.h"

TrackedDialogs::TrackedDialogs (Dialogs& innerDialogs, std::function<void()> onAllClosedToCall)
    : inner (innerDialogs), onAllClosed (std::move (onAllClosedToCall)), self (std::make_shared<TrackedDialogs*> (this))
{
}

TrackedDialogs::~TrackedDialogs() = default;

TrackedDialogs::Scope::Scope (TrackedDialogs& dialogsToCount) : dialogs (dialogsToCount) { dialogs.opened(); }
TrackedDialogs::Scope::~Scope() { dialogs.closed(); }

void TrackedDialogs::opened() { ++numOpen; }

void TrackedDialogs::closed()
{
    // Each closed() must pair with an earlier opened().
    jassert (numOpen > 0);
    // Only the step down to zero calls back: with two dialogs open, the first close leaves 1 and
    // the second calls onAllClosed.
    if (--numOpen == 0 && onAllClosed)
        onAllClosed();
}

void TrackedDialogs::showMessage (juce::MessageBoxIconType icon, const juce::String& title, const juce::String& text,
                                  std::function<void()> onClosed)
{
    // The box is counted before the inner call, so a close callback that runs from inside that
    // call still finds a count to take down.
    opened();
    inner.showMessage (icon, title, text,
                       [weakSelf = std::weak_ptr<TrackedDialogs*> (self), onClosed = std::move (onClosed)]
                       {
                           // The caller's callback runs first, so onAllClosed, when this box was
                           // the last one open, comes after it.
                           if (onClosed)
                               onClosed();
                           if (const auto alive = weakSelf.lock())
                               (*alive)->closed();
                       });
}

void TrackedDialogs::showMessageAndWait (juce::MessageBoxIconType icon, const juce::String& title, const juce::String& text)
{
    const Scope open (*this);
    inner.showMessageAndWait (icon, title, text);
}

bool TrackedDialogs::askOkCancel (juce::MessageBoxIconType icon, const juce::String& title, const juce::String& text)
{
    const Scope open (*this);
    return inner.askOkCancel (icon, title, text);
}

int TrackedDialogs::askChoice (juce::MessageBoxIconType icon, const juce::String& title, const juce::String& text,
                               const juce::StringArray& buttons)
{
    const Scope open (*this);
    return inner.askChoice (icon, title, text, buttons);
}

std::optional<juce::File> TrackedDialogs::chooseFileToOpen (const juce::String& title, const juce::File& startIn,
                                                            const juce::String& patterns)
{
    const Scope open (*this);
    return inner.chooseFileToOpen (title, startIn, patterns);
}

std::optional<juce::File> TrackedDialogs::chooseFileToSave (const juce::String& title, const juce::File& startIn,
                                                            const juce::String& patterns)
{
    const Scope open (*this);
    return inner.chooseFileToSave (title, startIn, patterns);
}

bool TrackedDialogs::runWithProgress (const juce::String& title, const juce::String& cancelButtonText, int stopTimeoutMs,
                                      ProgressTask& task)
{
    const Scope open (*this);
    return inner.runWithProgress (title, cancelButtonText, stopTimeoutMs, task);
}
