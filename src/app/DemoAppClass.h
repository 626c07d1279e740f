#pragma once

#include "app/AppClass.h"
#include "app/DemoDialogs.h"
#include "app/SimulatedKeyboardWindow.h"
#include "sim/SimulatedBootLoader.h"
#include "sim/SimulatedKeyboard.h"

// The editor wired to virtual MIDI ports where a simulated keyboard answers,
// for trying it without the keyboard at hand. Ctrl+U pulls the keyboard's
// cable and plugs it back in; Ctrl+K shows the "Simulated keyboard" window,
// whose controls the keys of SimulatedControls also move while the editor's
// window is active, for touch to find.
class DemoAppClass : public AppClass, private juce::KeyListener
{
public:
    DemoAppClass();
    ~DemoAppClass() override;

    const juce::String getApplicationName() override { return "Velmora Vorlo MIDI Control Center Demo"; }

    static inline const juce::KeyPress plugKey { 'u', juce::ModifierKeys::ctrlModifier, 0 };
    static inline const juce::KeyPress simulatedKeyboardKey { 'k', juce::ModifierKeys::ctrlModifier, 0 };
    // After the editor's title: the demo's keys.
    static constexpr const char* titleSuffix = " (Demo) - Ctrl+U: unplug or plug the keyboard, Ctrl+K: play it";

    void shutdown() override;

protected:
    std::unique_ptr<MainAppWindow> createMainWindow() override;

private:
    bool keyPressed (const juce::KeyPress& key, juce::Component* originatingComponent) override;

    // Members outlive the window and its keyboard manager.
    VirtualMidiPorts ports;
    std::unique_ptr<SimulatedKeyboard> keyboard;

    // The same keyboard restarted in firmware upgrade mode: plugged in while
    // the keyboard is out, and back to the keyboard once it has a whole image.
    std::unique_ptr<SimulatedBootLoader> bootLoader;
    void enterBootLoaderMode();
    void leaveBootLoaderMode();
    static constexpr int restartDelayMs = 300;
    std::unique_ptr<DemoDialogs> dialogs;

    // The keyboard's controls, played from its window or the demo's keys.
    void showSimulatedKeyboard();
    std::unique_ptr<SimulatedControls> controls;
    std::unique_ptr<SimulatedKeyboardWindow> simulatedKeyboardWindow;
};
