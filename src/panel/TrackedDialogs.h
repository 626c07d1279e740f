#pragma once

#include "ui/Dialogs.h"

// The editor's dialogs, each counted as open from the moment it comes up
// until the user closes it, whether it blocks (a question, a file chooser, a
// progress window) or not (a message box). Whoever must not come up over
// another dialog, as the alert that no keyboard was found or the question
// before reading over edits, asks anyOpen() and is told, through onAllClosed,
// when the last one closes. Message thread.
class TrackedDialogs : public Dialogs
{
public:
    TrackedDialogs (Dialogs& inner, std::function<void()> onAllClosed);
    ~TrackedDialogs() override;

    bool anyOpen() const noexcept { return numOpen > 0; }

    // A dialog that is not shown through here, as the pad calibration
    // window, open for the scope's life.
    class Scope
    {
    public:
        explicit Scope (TrackedDialogs& dialogs);
        ~Scope();

    private:
        TrackedDialogs& dialogs;
        JUCE_DECLARE_NON_COPYABLE (Scope)
    };

    using Dialogs::showMessage;
    void showMessage (juce::MessageBoxIconType icon, const juce::String& title, const juce::String& text,
                      std::function<void()> onClosed) override;
    void showMessageAndWait (juce::MessageBoxIconType icon, const juce::String& title, const juce::String& text) override;
    bool askOkCancel (juce::MessageBoxIconType icon, const juce::String& title, const juce::String& text) override;
    int askChoice (juce::MessageBoxIconType icon, const juce::String& title, const juce::String& text,
                   const juce::StringArray& buttons) override;
    std::optional<juce::File> chooseFileToOpen (const juce::String& title, const juce::File& startIn,
                                                const juce::String& patterns) override;
    std::optional<juce::File> chooseFileToSave (const juce::String& title, const juce::File& startIn,
                                                const juce::String& patterns) override;
    bool runWithProgress (const juce::String& title, const juce::String& cancelButtonText, int stopTimeoutMs, ProgressTask& task) override;

private:
    void opened();
    void closed();

    Dialogs& inner;
    std::function<void()> onAllClosed;
    int numOpen = 0;
    // A message box may be closed after this is gone, as the editor quits.
    std::shared_ptr<TrackedDialogs*> self;
};
