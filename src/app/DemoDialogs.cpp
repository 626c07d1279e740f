/*
 * Passes every dialog straight to the inner Dialogs, except that askOkCancel also watches for an
 * OK on the question titled UpdaterRunner::upgradeModeTitle and then calls the callback given at
 * construction. The match is by title alone, so any question with that exact title triggers the
 * callback.
 */
#include "app/DemoDialogs.h"

#include "firmware/UpdaterRunner.h"

// inner is kept as a reference, so the wrapped Dialogs must outlive this object.
DemoDialogs::DemoDialogs (Dialogs& innerDialogs, std::function<void()> onConfirmed)
    : inner (innerDialogs), onUpgradeModeConfirmed (std::move (onConfirmed))
{
}

void DemoDialogs::showMessage (juce::MessageBoxIconType icon, const juce::String& title, const juce::String& text,
                               std::function<void()> onClosed)
{
    inner.showMessage (icon, title, text, std::move (onClosed));
}

void DemoDialogs::showMessageAndWait (juce::MessageBoxIconType icon, const juce::String& title, const juce::String& text)
{
    inner.showMessageAndWait (icon, title, text);
}

bool DemoDialogs::askOkCancel (juce::MessageBoxIconType icon, const juce::String& title, const juce::String& text)
{
    // The answer is taken first and returned unchanged; the callback runs only after OK, and is
    // skipped when the std::function given was empty.
    const bool ok = inner.askOkCancel (icon, title, text);
    if (ok && title == UpdaterRunner::upgradeModeTitle && onUpgradeModeConfirmed)
        onUpgradeModeConfirmed();
    return ok;
}

int DemoDialogs::askChoice (juce::MessageBoxIconType icon, const juce::String& title, const juce::String& text,
                            const juce::StringArray& buttons)
{
    return inner.askChoice (icon, title, text, buttons);
}

std::optional<juce::File> DemoDialogs::chooseFileToOpen (const juce::String& title, const juce::File& startIn, const juce::String& patterns)
{
    return inner.chooseFileToOpen (title, startIn, patterns);
}

std::optional<juce::File> DemoDialogs::chooseFileToSave (const juce::String& title, const juce::File& startIn, const juce::String& patterns)
{
    return inner.chooseFileToSave (title, startIn, patterns);
}

bool DemoDialogs::runWithProgress (const juce::String& title, const juce::String& cancelButtonText, int stopTimeoutMs, ProgressTask& task)
{
    return inner.runWithProgress (title, cancelButtonText, stopTimeoutMs, task);
}
