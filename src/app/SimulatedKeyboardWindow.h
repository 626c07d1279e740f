#pragma once

#include "sim/SimulatedControls.h"

// The demo's "Simulated keyboard": the simulated keyboard's knobs, pads,
// strips and sustain pedal as plain controls, each moving its control on the
// keyboard through SimulatedControls. Clicking here makes this window the
// active one, so the editor stops listening, as it would for any other
// program: the demo's keys move the same controls while the editor is active.
class SimulatedKeyboardWindow : public juce::DocumentWindow
{
public:
    static constexpr const char* title = "Simulated keyboard";

    explicit SimulatedKeyboardWindow (SimulatedControls& controls);
    ~SimulatedKeyboardWindow() override;

    // Closing only hides it: the demo's key shows it again.
    void closeButtonPressed() override { setVisible (false); }

    // Shows the controls' values again, after the demo's keys moved them.
    void showValues();

    // The controls, for tests to move: knob 1 to 16, pad 1 to 8.
    juce::Slider& getKnob (int knob);
    juce::TextButton& getPad (int padOnFace);
    juce::ToggleButton& getPadShift();
    juce::Slider& getPitchStrip();
    juce::Slider& getModulationStrip();
    juce::ToggleButton& getPedal();

private:
    class Face;
    Face* face = nullptr; // the content, owned by the window

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SimulatedKeyboardWindow)
};
