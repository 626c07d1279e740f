#pragma once

#include "JuceIncludes.h"

// A combo box that tells assistive technology its title ("Mode") and, as its
// value, the item shown. JUCE 7.0.5's own handler gives the item shown as the
// title too, so that a screen reader never hears which box it is in.
class TitledComboBox : public juce::ComboBox
{
public:
    explicit TitledComboBox (const juce::String& name = {});

    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TitledComboBox)
};
