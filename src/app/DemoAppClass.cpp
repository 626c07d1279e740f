#include "app/DemoAppClass.h"

DemoAppClass::DemoAppClass()
{
    // The keyboard among other ports, as on a real desk. The demo may run
    // for hours: nothing keeps a record of the messages for a test to read.
    ports.setRecording (false);
    keyboard = std::make_unique<SimulatedKeyboard> (ports);
    keyboard->setRecording (false);
    keyboard->setReplyLatencyMs (2.0);

    // "--model 3" plays another keyboard of the family, to see how the
    // editor names it.
    const auto arguments = getCommandLineParameterArray();
    if (const int at = arguments.indexOf ("--model"); at >= 0)
        keyboard->setModelNumber (juce::jlimit (1, 4, arguments[at + 1].getIntValue()));
    ports.addInput ("Virtual Synth");
    ports.addOutput ("Virtual Synth");

    bootLoader = std::make_unique<SimulatedBootLoader> (ports, false);
    SimulatedBootLoader::Behaviour answersAfterAMoment;
    answersAfterAMoment.latencyMs = 1.0;
    bootLoader->setBehaviour (answersAfterAMoment);
    bootLoader->setOnImageComplete ([this] { juce::MessageManager::callAsync ([this] { leaveBootLoaderMode(); }); });
    dialogs = std::make_unique<DemoDialogs> (Dialogs::system(), [this] { enterBootLoaderMode(); });
    controls = std::make_unique<SimulatedControls> (*keyboard);
    controls->onKeyMove = [this]
    {
        if (simulatedKeyboardWindow != nullptr)
            simulatedKeyboardWindow->showValues();
    };
}

void DemoAppClass::shutdown()
{
    simulatedKeyboardWindow.reset();
    AppClass::shutdown();
}

void DemoAppClass::showSimulatedKeyboard()
{
    if (simulatedKeyboardWindow == nullptr)
    {
        simulatedKeyboardWindow = std::make_unique<SimulatedKeyboardWindow> (*controls);
        // Beside the editor where the screen has room, otherwise below it.
        const MainAppWindow* editor = nullptr;
        for (int i = 0; i < juce::TopLevelWindow::getNumTopLevelWindows() && editor == nullptr; ++i)
            editor = dynamic_cast<const MainAppWindow*> (juce::TopLevelWindow::getTopLevelWindow (i));
        if (editor != nullptr)
        {
            const auto screen = juce::Desktop::getInstance().getDisplays().getDisplayForRect (editor->getScreenBounds());
            const auto free = screen != nullptr ? screen->userArea : juce::Rectangle<int> (0, 0, 1 << 14, 1 << 14);
            auto place = simulatedKeyboardWindow->getBounds().withPosition (editor->getRight() + 8, editor->getY());
            if (! free.contains (place))
                place.setPosition (editor->getX(), editor->getBottom() + 8);
            simulatedKeyboardWindow->setBounds (place.constrainedWithin (free));
        }
    }
    simulatedKeyboardWindow->setVisible (true);
}

void DemoAppClass::enterBootLoaderMode()
{
    keyboard->unplug();
    bootLoader->plugIn();
}

void DemoAppClass::leaveBootLoaderMode()
{
    // The boot loader's last answer is on its way: give it time to arrive
    // before the ports go, as a real keyboard takes a moment to restart.
    juce::Timer::callAfterDelay (restartDelayMs,
                                 [this]
                                 {
                                     bootLoader->unplug();
                                     keyboard->plugIn();
                                 });
}

DemoAppClass::~DemoAppClass() = default;

std::unique_ptr<MainAppWindow> DemoAppClass::createMainWindow()
{
    auto content = std::make_unique<MainComponent> (KbdSettingComponentVorlo::Services { ports, *dialogs, Clock::system() });
    auto window = std::make_unique<MainAppWindow> (std::move (content), juce::String (MainAppWindow::title) + titleSuffix);
    window->addKeyListener (this);
    return window;
}

bool DemoAppClass::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    if (key == simulatedKeyboardKey)
    {
        showSimulatedKeyboard();
        return true;
    }
    if (key != plugKey)
        return controls->keyPressed (key);

    if (keyboard->isPluggedIn())
        keyboard->unplug();
    else
        keyboard->plugIn();
    return true;
}
