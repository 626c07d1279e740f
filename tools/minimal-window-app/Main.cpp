// The smallest JUCE application of the editor's shape, built as the editor
// is: one fixed-size DocumentWindow with the native title bar and one
// component in it. It does nothing; scripts/perf-report measures the editor's
// start-up, memory and idle cost against it. "--alert" puts up one of JUCE's
// alert boxes over it, the cost of such a box alone, to compare with the
// editor showing one of its messages. "--zoom PERCENT" draws its one
// component scaled, as the editor draws its panel at that size.
#include "app/FirstPaintMarker.h"

namespace
{
constexpr int width = 816;
constexpr int height = 545;

class Panel final : public juce::Component
{
public:
    Panel() { setSize (width, height); }

    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::white); }
};

class Content final : public juce::Component
{
public:
    explicit Content (float scale)
    {
        panel.setTransform (juce::AffineTransform::scale (scale));
        addAndMakeVisible (panel);
        setSize ((int) std::ceil ((float) width * scale), (int) std::ceil ((float) height * scale));
    }

    void paintOverChildren (juce::Graphics&) override { firstPaint.painted(); }

private:
    Panel panel;
    FirstPaintMarker firstPaint;
};

class Window final : public juce::DocumentWindow
{
public:
    explicit Window (float scale)
        : juce::DocumentWindow ("Minimal Window", juce::Colours::azure,
                                juce::DocumentWindow::minimiseButton | juce::DocumentWindow::closeButton, true)
    {
        setResizable (false, false);
        setTitleBarHeight (20);
        setUsingNativeTitleBar (true);
        setContentOwned (new Content (scale), true);
    }

    void closeButtonPressed() override { juce::JUCEApplicationBase::quit(); }
};

class MinimalWindowApp final : public juce::JUCEApplication
{
public:
    const juce::String getApplicationName() override { return "Minimal Window"; }
    const juce::String getApplicationVersion() override { return "1.0"; }
    bool moreThanOneInstanceAllowed() override { return true; }

    void initialise (const juce::String& commandLine) override
    {
        const auto arguments = getCommandLineParameterArray();
        const int zoomAt = arguments.indexOf ("--zoom");
        const float scale = zoomAt >= 0 ? juce::jlimit (0.5f, 4.0f, (float) arguments[zoomAt + 1].getIntValue() / 100.0f) : 1.0f;
        window = std::make_unique<Window> (scale);
        window->centreWithSize (window->getWidth(), window->getHeight());
        window->setVisible (true);

        if (commandLine.contains ("--alert"))
            juce::AlertWindow::showMessageBoxAsync (juce::MessageBoxIconType::InfoIcon, "Minimal Alert", "A message.");
    }

    void shutdown() override { window.reset(); }

private:
    std::unique_ptr<Window> window;
};
} // namespace

START_JUCE_APPLICATION (MinimalWindowApp)
