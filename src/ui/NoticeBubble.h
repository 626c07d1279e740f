#pragma once

#include "JuceIncludes.h"

// A short notice in a bubble pointing at a component, gone by itself after a
// few seconds: for news that needs no answer, such as a send that worked.
// Add it to the parent of the components it points at. It goes on the first
// side of its target where it hides no box (combo box or text box), and
// never takes a click. Screen readers (where JUCE reaches one) say it too.
class NoticeBubble : public juce::BubbleComponent, private juce::Timer
{
public:
    NoticeBubble();

    void show (const juce::String& text, juce::Component& pointAt);
    void dismiss();

    const juce::String& getText() const noexcept { return text; }
    // The bubble as drawn, in its parent, without the margin around it.
    juce::Rectangle<int> visibleArea() const;

    static constexpr int visibleMs = 3000;

private:
    void getContentSize (int& width, int& height) override;
    void paintContent (juce::Graphics& g, int width, int height) override;
    void timerCallback() override { dismiss(); }
    void placeBeside (juce::Component& pointAt);
    // Whether the bubble covers a visible box among the parent's components.
    bool hidesABox() const;
    juce::TextLayout layoutText() const;

    juce::String text;
    BubblePlacement placement = below;
    static constexpr int distanceFromTarget = 15;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NoticeBubble)
};
