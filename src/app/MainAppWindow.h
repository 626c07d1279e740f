#pragma once

#include "app/EditorZoom.h"
#include "app/MainComponent.h"

// The one window: fixed size, with the native title bar and only the buttons
// that minimise and close it. Its size is the panel's, times the size the
// user chose: Ctrl+= and Ctrl+- step through the sizes, Ctrl+0 goes back to
// 100 %, and a right click on the panel's background or the picture offers
// them all.
class MainAppWindow : public juce::DocumentWindow
{
public:
    static constexpr const char* title = "Velmora Vorlo MIDI Control Center";
    // The message when a size chosen could not be kept for the next start.
    static constexpr const char* sizeNotKeptTitle = "Window Size Not Kept";

    explicit MainAppWindow (std::unique_ptr<MainComponent> content = std::make_unique<MainComponent>(),
                            const juce::String& windowTitle = title);

    // Closing quits, after a question when edits were neither sent nor saved.
    void closeButtonPressed() override;

    MainComponent& getMainComponent();

    // The keyboard's moves select controls only while this window is the
    // active one: elsewhere, other programs may want the keyboard.
    void activeWindowStatusChanged() override;

    // Keys that reach the window with nothing inside it focused go to the
    // panel, so that undo and redo work wherever the focus is; so do the
    // keys of the size.
    bool keyPressed (const juce::KeyPress& key) override;

    // The size shown and where it is kept. Until this is called the window
    // is at 100 % and keeps nothing.
    void setZoom (EditorZoom zoomToUse);
    const EditorZoom& getZoom() const noexcept { return zoom; }
    // The user's choice of size: shown, and kept for the next start.
    void chooseSize (int percent);
    // The sizes, the one shown ticked; choosing one chooses it.
    juce::PopupMenu createSizeMenu();

private:
    // Scales the content and fits the window around it, on the screen.
    void showSize();

    EditorZoom zoom;
    bool toldSizeNotKept = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainAppWindow)
};
