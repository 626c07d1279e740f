/*
 * Runs the editor as a JUCE application: it installs its own look, opens the one main window at a
 * starting zoom, and tears both down in reverse order at shutdown. The zoom comes from a valid
 * --zoom argument, else from the user's settings scaled by the primary display. Quitting asks the
 * settings panel first whenever a window exists.
 */
#include "app/AppClass.h"

#include <iostream>

AppClass::AppClass() = default;
AppClass::~AppClass() = default;

void AppClass::initialise (const juce::String&)
{
    lookAndFeel = std::make_unique<QLookAndFeel>();
    juce::LookAndFeel::setDefaultLookAndFeel (lookAndFeel.get());
    // Clearing the cache makes fonts be looked up again through the new default look.
    juce::Typeface::clearTypefaceCache(); // faces looked up before now were the system's

    mainWindow = createMainWindow();
    mainWindow->setZoom (startingZoom());
    mainWindow->centreWithSize (mainWindow->getWidth(), mainWindow->getHeight());
    mainWindow->setVisible (true);
    mainWindow->getMainComponent().drawFirstFrameAhead();
}

EditorZoom AppClass::startingZoom()
{
    const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
    // Without a primary display the scale falls back to 1.0.
    EditorZoom zoom (EditorZoom::userSettingsFile(), display != nullptr ? display->scale : 1.0);

    const auto argument = EditorZoom::findInArguments (getCommandLineParameterArray());
    if (argument.percent.has_value())
        zoom.useForThisRun (*argument.percent);
    else if (argument.problem.isNotEmpty())
        std::cerr << juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFileName() << ": " << argument.problem
                  << "; the window opens at " << zoom.getPercent() << "%" << std::endl;
    return zoom;
}

void AppClass::shutdown()
{
    // Open messages close before the window goes, and the window goes before its look is released.
    Dialogs::closeOpenMessages();
    mainWindow.reset();
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    juce::Typeface::clearTypefaceCache(); // ours go with the look
}

void AppClass::systemRequestedQuit()
{
    // With no window there is nothing to confirm, so it quits at once.
    if (mainWindow == nullptr || mainWindow->getMainComponent().getSettingsPanel().confirmQuit())
        quit();
}

std::unique_ptr<MainAppWindow> AppClass::createMainWindow() { return std::make_unique<MainAppWindow>(); }
