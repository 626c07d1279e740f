#pragma once

#include "app/FirstPaintMarker.h"
#include "app/RestingMemory.h"
#include "panel/KbdSettingComponentVorlo.h"
#include "ui/FirstFrameAhead.h"
#include "ui/TooltipsOnDemand.h"

// Fills the main window: the settings panel, whose widgets' tooltips show
// while the pointer is over it. The search for the keyboard starts just after
// the first frame is painted, so that the window shows at once.
//
// The panel keeps its own size and is drawn scaled: this component is the
// panel's size times the scale, and JUCE draws texts and shapes at the size
// they are shown at, and scales the boxes' lists and the tooltips with it.
class MainComponent : public juce::Component, public juce::ActionListener, private juce::AsyncUpdater
{
public:
    explicit MainComponent (KbdSettingComponentVorlo::Services services = KbdSettingComponentVorlo::systemServices());
    ~MainComponent() override;

    void paint (juce::Graphics&) override {}
    void paintOverChildren (juce::Graphics&) override;
    void resized() override {}
    void actionListenerCallback (const juce::String&) override {}

    KbdSettingComponentVorlo& getSettingsPanel() noexcept { return *settingsPanel; }

    // Draws the panel at scale and takes the size it then needs.
    void setPanelScale (float scale);

    // Once the window is shown: draws the panel's first frame while the
    // window waits to be painted.
    void drawFirstFrameAhead();

    // Called on a right click on the panel's background or the keyboard's
    // picture (not on one of its controls), with where it was.
    std::function<void (const juce::MouseEvent&)> onBackgroundMenu;
    void mouseDown (const juce::MouseEvent&) override;

private:
    void handleAsyncUpdate() override;

    juce::SharedResourcePointer<TooltipsOnDemand> tooltips;
    std::unique_ptr<KbdSettingComponentVorlo> settingsPanel;
    FirstPaintMarker firstPaint;
    RestingMemory restingMemory;
    bool searchRequested = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainComponent)
};
