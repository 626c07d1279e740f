#include "pickers/OM32CtrlPickerComponent.h"
#include "pickers/OR25CtrlPickerComponent.h"
#include "pickers/OV49CtrlPickerComponent.h"
#include "pickers/QLookAndFeel.h"
#include "pickers/Vorlo25CtrlPickerComponent.h"

#include <functional>
#include <iostream>

namespace
{
struct PreviewedModel
{
    const char* option; // as given after --model
    const char* name;   // as the window title shows it
    std::function<std::unique_ptr<juce::Component>()> createPicker;
};

const std::vector<PreviewedModel>& previewedModels()
{
    static const std::vector<PreviewedModel> models {
        { "vorlo25", "Vorlo25", [] { return std::make_unique<Vorlo25CtrlPickerComponent>(); } },
        { "om32", "OM32", [] { return std::make_unique<OM32CtrlPickerComponent>(); } },
        { "or25", "OR25", [] { return std::make_unique<OR25CtrlPickerComponent>(); } },
        { "ov49", "OV49", [] { return std::make_unique<OV49CtrlPickerComponent>(); } },
    };
    return models;
}

struct PreviewOptions
{
    const PreviewedModel* model = &previewedModels().front(); // the Vorlo25 unless --model names another
    float scale = 1.0f;                                       // --scale FACTOR, of the whole window
    juce::File snapshot;                                      // --snapshot FILE.png: the picker drawn into it, no window
};

// The options of the command line, or false if it holds anything else.
bool readOptions (const juce::String& commandLine, PreviewOptions& options)
{
    auto arguments = juce::StringArray::fromTokens (commandLine, true);
    arguments.removeEmptyStrings();
    if (arguments.size() % 2 != 0)
        return false;

    for (int i = 0; i < arguments.size(); i += 2)
    {
        const auto& value = arguments[i + 1];
        if (arguments[i] == "--model")
        {
            options.model = nullptr;
            for (const auto& model : previewedModels())
                if (value == model.option)
                    options.model = &model;
            if (options.model == nullptr)
                return false;
        }
        else if (arguments[i] == "--scale")
        {
            options.scale = value.getFloatValue();
            if (! value.containsOnly ("0123456789.") || options.scale < 0.5f || options.scale > 4.0f)
                return false;
        }
        else if (arguments[i] == "--snapshot")
            options.snapshot = juce::File::getCurrentWorkingDirectory().getChildFile (value.unquoted());
        else
            return false;
    }
    return true;
}

// The picker drawn at the scale into a PNG file, as a window at that scale
// would draw it.
bool writeSnapshot (const PreviewOptions& options)
{
    const auto picker = options.model->createPicker();
    const auto image = picker->createComponentSnapshot (picker->getLocalBounds(), true, options.scale);
    options.snapshot.deleteFile();
    juce::FileOutputStream out (options.snapshot);
    return out.openedOk() && juce::PNGImageFormat().writeImageToStream (image, out);
}

// The picker with a margin round it, as the settings panel shows it, and a
// tooltip window inside, so that a screenshot of the window catches the tips.
class PreviewContent : public juce::Component
{
public:
    explicit PreviewContent (std::unique_ptr<juce::Component> pickerToShow) : picker (std::move (pickerToShow))
    {
        addAndMakeVisible (*picker);
        setSize (picker->getWidth() + 2 * margin, picker->getHeight() + 2 * margin);
    }

    void paint (juce::Graphics& g) override { g.fillAll (findColour (juce::ResizableWindow::backgroundColourId)); }
    void resized() override { picker->setTopLeftPosition (margin, margin); }

private:
    static constexpr int margin = 9;

    std::unique_ptr<juce::Component> picker;
    juce::TooltipWindow tooltips { this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PreviewContent)
};

class PreviewWindow : public juce::DocumentWindow
{
public:
    explicit PreviewWindow (const PreviewedModel& model)
        : juce::DocumentWindow (juce::String (model.name) + " picker preview", juce::Colours::lightgrey, juce::DocumentWindow::closeButton)
    {
        setUsingNativeTitleBar (true);
        setContentOwned (new PreviewContent (model.createPicker()), true);
        setResizable (false, false);
        centreWithSize (getWidth(), getHeight());
        setVisible (true);
    }

    void closeButtonPressed() override { juce::JUCEApplication::getInstance()->systemRequestedQuit(); }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PreviewWindow)
};

// Shows one model's control picker alone, in the editor's look, for trying it
// out and for screenshots (scripts/screenshot-picker, scripts/screenshot-gallery).
// The Orvane pickers have no other window to be seen in.
class PickerPreviewApplication : public juce::JUCEApplication
{
public:
    const juce::String getApplicationName() override { return "Picker preview"; }
    const juce::String getApplicationVersion() override { return "1.0"; }

    void initialise (const juce::String& commandLine) override
    {
        PreviewOptions options;
        if (! readOptions (commandLine, options))
        {
            std::cerr << "usage: picker-preview [--model vorlo25|om32|or25|ov49] [--scale FACTOR] [--snapshot FILE.png]" << std::endl;
            setApplicationReturnValue (2);
            quit();
            return;
        }

        juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);
        if (options.snapshot != juce::File())
        {
            if (! writeSnapshot (options))
            {
                std::cerr << "picker-preview: cannot write " << options.snapshot.getFullPathName() << std::endl;
                setApplicationReturnValue (1);
            }
            quit();
            return;
        }

        juce::Desktop::getInstance().setGlobalScaleFactor (options.scale);
        window = std::make_unique<PreviewWindow> (*options.model);
    }

    void shutdown() override
    {
        window.reset();
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    }

private:
    QLookAndFeel lookAndFeel;
    std::unique_ptr<PreviewWindow> window;
};
} // namespace

START_JUCE_APPLICATION (PickerPreviewApplication)
