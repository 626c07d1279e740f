#include "app/MainComponent.h"

MainComponent::MainComponent (KbdSettingComponentVorlo::Services services)
    : settingsPanel (std::make_unique<KbdSettingComponentVorlo> (services, KbdSettingComponentVorlo::Search::startLater))
{
    // The panel sets its own size, 816 x 545.
    addAndMakeVisible (*settingsPanel);
    setPanelScale (1.0f);
    tooltips->watch (*this);
    addMouseListener (this, true);
    settingsPanel->getConnection().onTransition = [this] (auto, auto entered) { restingMemory.connectionEntered (entered); };
}

MainComponent::~MainComponent()
{
    removeMouseListener (this);
    tooltips->unwatch (*this);
}

void MainComponent::setPanelScale (float scale)
{
    settingsPanel->setTransform (juce::AffineTransform::scale (scale));
    // Up to the next whole pixel, so that the panel's last row and column
    // show, but not for a rounding error of the scale.
    const auto upToPixel = [] (float length) { return (int) std::ceil (length - 0.001f); };
    setSize (upToPixel ((float) settingsPanel->getWidth() * scale), upToPixel ((float) settingsPanel->getHeight() * scale));
}

void MainComponent::drawFirstFrameAhead() { FirstFrameAhead::drawFor (*settingsPanel); }

void MainComponent::mouseDown (const juce::MouseEvent& event)
{
    const auto* clicked = event.eventComponent;
    const bool onBackground = clicked == this || clicked == settingsPanel.get() || clicked == settingsPanel->getWidgets().picker.get();
    if (event.mods.isPopupMenu() && onBackground && onBackgroundMenu != nullptr)
        onBackgroundMenu (event);
}

void MainComponent::paintOverChildren (juce::Graphics&)
{
    firstPaint.painted();
    // Not from inside the paint: the search may put up a message at once.
    if (! std::exchange (searchRequested, true))
        triggerAsyncUpdate();
}

void MainComponent::handleAsyncUpdate() { settingsPanel->startKeyboardSearch(); }
