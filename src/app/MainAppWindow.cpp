/*
 * Builds the editor's one window around a MainComponent and ties its size to an EditorZoom. The
 * zoom gives the panel's scale, the content takes the size that scale needs, and the window fits
 * around it and is pulled back onto the screen. Sizes come from the keys, the right-click menu and
 * setZoom; a size that could not be saved is reported once per window.
 */
#include "app/MainAppWindow.h"

#include <iostream>

MainAppWindow::MainAppWindow (std::unique_ptr<MainComponent> content, const juce::String& windowTitle)
    : juce::DocumentWindow (windowTitle, juce::Colours::azure, juce::DocumentWindow::minimiseButton | juce::DocumentWindow::closeButton,
                            true)
{
    setResizable (false, false);
    setTitleBarHeight (20);
    setUsingNativeTitleBar (true);
    // The content is owned by the window from the next lines on, so the captured this outlives
    // every call of this handler.
    content->onBackgroundMenu = [this] (const juce::MouseEvent& event)
    {
        // Given the component clicked, JUCE draws the menu at its scale.
        createSizeMenu().showMenuAsync (juce::PopupMenu::Options()
                                            .withTargetComponent (event.eventComponent)
                                            .withTargetScreenArea (juce::Rectangle<int>().withPosition (event.getScreenPosition())));
    };
    // False keeps the window from following the content's size on its own; showSize sets it after
    // each change of scale.
    setContentOwned (content.release(), false);
    showSize();
}

void MainAppWindow::closeButtonPressed()
{
    if (auto* app = juce::JUCEApplicationBase::getInstance())
        app->systemRequestedQuit();
}

MainComponent& MainAppWindow::getMainComponent() { return *dynamic_cast<MainComponent*> (getContentComponent()); }

void MainAppWindow::activeWindowStatusChanged()
{
    DocumentWindow::activeWindowStatusChanged();
    // Also called while the window is being built, before it has its content.
    if (auto* content = dynamic_cast<MainComponent*> (getContentComponent()))
        content->getSettingsPanel().setListeningForTouches (isActiveWindow());
}

bool MainAppWindow::keyPressed (const juce::KeyPress& key)
{
    // The panel gets the key first; only keys it leaves go to the size keys and then to
    // DocumentWindow.
    if (auto* content = dynamic_cast<MainComponent*> (getContentComponent());
        content != nullptr && content->getSettingsPanel().keyPressed (key))
        return true;
    if (const auto size = EditorZoom::sizeAfterKey (key, zoom.getPercent()))
    {
        chooseSize (*size);
        return true;
    }
    return DocumentWindow::keyPressed (key);
}

void MainAppWindow::setZoom (EditorZoom zoomToUse)
{
    zoom = std::move (zoomToUse);
    showSize();
}

void MainAppWindow::chooseSize (int percent)
{
    // Choosing the size already shown does nothing: no save and no warning.
    if (percent == zoom.getPercent())
        return;
    const bool kept = zoom.choose (percent);
    showSize();
    // std::exchange sets the flag and returns its old value, so only the first failed save of this
    // window warns; successful saves leave the flag alone.
    if (kept || std::exchange (toldSizeNotKept, true))
        return;

    // Said once a session, in the window as well as on the terminal: the
    // size shown holds until the editor closes.
    const auto where = zoom.getSettingsFile().getFullPathName();
    std::cerr << juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFileName()
              << ": the window's size could not be kept in " << where << "; the next start will not know it" << std::endl;
    getMainComponent().getSettingsPanel().getConnection().getDialogs().showMessage (
        juce::MessageBoxIconType::WarningIcon, sizeNotKeptTitle,
        "The window's size could not be kept in \"" + where + "\", so the next start will not know it. Check that this "
            "file's folder can be written. The window keeps its size until the editor is closed.");
}

juce::PopupMenu MainAppWindow::createSizeMenu()
{
    juce::PopupMenu menu;
    menu.addSectionHeader ("Window size");
    for (const int size : EditorZoom::sizes)
    {
        juce::PopupMenu::Item item (juce::String (size) + "%");
        item.setTicked (size == zoom.getPercent());
        if (size == EditorZoom::standardSize)
            item.shortcutKeyDescription =
                (juce::SystemStats::getOperatingSystemType() & juce::SystemStats::MacOSX) != 0 ? "Cmd+0" : "Ctrl+0";
        // The SafePointer makes an action run after the window is gone do nothing.
        item.setAction (
            [window = juce::Component::SafePointer<MainAppWindow> (this), size]
            {
                if (window != nullptr)
                    window->chooseSize (size);
            });
        menu.addItem (std::move (item));
    }
    return menu;
}

void MainAppWindow::showSize()
{
    auto& content = getMainComponent();
    content.setPanelScale (zoom.getPanelScale());
    // The window is sized around the content first, so the clamp below works with the new width
    // and height.
    setContentComponentSize (content.getWidth(), content.getHeight());

    // Grown past the screen's edge, the window moves back onto it as far as
    // it can, its top left corner first; it keeps its size even where the
    // screen is too small for it.
    if (isOnDesktop())
        if (const auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForRect (getScreenBounds()))
        {
            const auto area = display->userArea;
            // On each axis jmin pulls the far edge back inside the area, then jmax keeps the near
            // edge inside, winning when the window is larger than the area. Example: area 0 to
            // 1000, window 1200 wide at x 300: jmin (300, -200) gives -200, jmax (0, -200) gives
            // 0.
            setTopLeftPosition (juce::jmax (area.getX(), juce::jmin (getX(), area.getRight() - getWidth())),
                                juce::jmax (area.getY(), juce::jmin (getY(), area.getBottom() - getHeight())));
        }
}
