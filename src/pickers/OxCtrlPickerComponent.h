#pragma once

#include "pickers/BakedDrawing.h"
#include "pickers/ControlWalk.h"
#include "pickers/IKbdCtrlPicker.h"
#include "pickers/OxCtrlPickerWidget.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <vector>

// A picture of one keyboard model with a widget over each of its controls.
// Clicking a control selects it and announces its identifier ("0x30") to the
// action listeners. A widget may stand for two controls ("0x70-0x78"): a
// Shift widget, like the keyboard's own shift button, decides whether its
// first or its second identifier is announced. The models differ only in the
// data they are built from, and the Orvane ones in a few painting details.
//
// The picture takes the keyboard focus as one piece: its widgets take none,
// and while it has the focus a ring marks the selected widget (or the whole
// picture before any is selected). Which key does what is up to its owner.
class OxCtrlPickerComponent : public juce::Component, public juce::ActionBroadcaster, public IKbdCtrlPicker, private juce::Button::Listener
{
public:
    enum class WidgetKind
    {
        button,
        knob,
        shift // a button outside the radio group, choosing which identifier of a pair is used
    };

    struct WidgetEntry
    {
        const char* tooltip;
        const char* identifierText; // one identifier, or a pair "first-second"
        WidgetKind kind;
        int x, y, width, height;
    };

    struct IdentifierRange
    {
        int first, last;
    };

    // Everything a model's picker is made of. The tables are static data of
    // the model's own file.
    struct Model
    {
        template <size_t widgetCount, size_t rangeCount>
        constexpr Model (const WidgetEntry (&widgetTable)[widgetCount], const IdentifierRange (&ctrlIdRanges)[rangeCount],
                         const std::uint32_t* picturePixels, int pictureWidth, int pictureHeight, bool drawnOverWhite,
                         float shiftLightCentreX = 0.0f, float shiftLightCentreY = 0.0f, float shiftLightRadiusToUse = 0.0f)
            : widgets (widgetTable), numWidgets (widgetCount), ctrlIds (ctrlIdRanges), numCtrlIdRanges (rangeCount), pixels (picturePixels),
              width (pictureWidth), height (pictureHeight), whiteUnderPicture (drawnOverWhite), shiftLightX (shiftLightCentreX),
              shiftLightY (shiftLightCentreY), shiftLightRadius (shiftLightRadiusToUse)
        {
        }

        // A model whose picture is drawn from its shapes (BakedDrawing).
        template <size_t widgetCount, size_t rangeCount>
        constexpr Model (const WidgetEntry (&widgetTable)[widgetCount], const IdentifierRange (&ctrlIdRanges)[rangeCount],
                         const unsigned char* drawingData, size_t drawingDataSize, int pictureWidth, int pictureHeight, bool drawnOverWhite,
                         float shiftLightCentreX = 0.0f, float shiftLightCentreY = 0.0f, float shiftLightRadiusToUse = 0.0f)
            : widgets (widgetTable), numWidgets (widgetCount), ctrlIds (ctrlIdRanges), numCtrlIdRanges (rangeCount), drawing (drawingData),
              drawingSize (drawingDataSize), width (pictureWidth), height (pictureHeight), whiteUnderPicture (drawnOverWhite),
              shiftLightX (shiftLightCentreX), shiftLightY (shiftLightCentreY), shiftLightRadius (shiftLightRadiusToUse)
        {
        }

        // In creation order, which is also the z-order.
        const WidgetEntry* widgets;
        size_t numWidgets;

        // What getCtrlIds returns: the model's controls that keep an
        // assignment, which need not be the controls that have a widget.
        const IdentifierRange* ctrlIds;
        size_t numCtrlIdRanges;

        // The picture, baked at build time: either its pixels, premultiplied
        // 0xAARRGGBB, or its shapes, which are drawn sharp at any scale.
        const std::uint32_t* pixels = nullptr;
        const unsigned char* drawing = nullptr;
        size_t drawingSize = 0;
        int width, height; // of the picture, and so of the picker

        // The Orvane pictures are drawn over white, which shows wherever a
        // picture is transparent or missing.
        bool whiteUnderPicture;

        // The light in the picture that shows the Shift state, lit while
        // Shift is on; none when the radius is 0.
        float shiftLightX, shiftLightY, shiftLightRadius;
    };

    ~OxCtrlPickerComponent() override;

    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;
    void resized() override;
    void focusGained (FocusChangeType) override;
    void focusLost (FocusChangeType) override;

    bool isShifted() const { return shiftButton != nullptr && shiftButton->getToggleState(); }

    juce::SortedSet<juce::int16> getCtrlIds() const override;

    // Shows a control selected, as a click on its widget would, with Shift
    // set as the control needs, but announces nothing. False for a control
    // without a widget. Shift is turned off for a control without a second
    // identifier, unless it is to be kept as it is, as a click keeps it.
    enum class ShiftOfSingles
    {
        off,
        kept
    };
    bool selectControl (int id, ShiftOfSingles shiftOfSingles = ShiftOfSingles::off);
    // Lights the control's widget briefly.
    void flashControl (int id);
    // Marks the widgets of these controls, and only those.
    void markControls (const std::set<int>& ids);
    // The widget of a control, and whether Shift must be on to reach it.
    OxCtrlPickerWidget* findWidget (int id, bool* needsShift = nullptr) const;

    // The control a walk from a control reaches, with the pads' widgets
    // standing for the pads that Shift chooses now, as a click would pick
    // them; -1 when there is none. From -1 or a control without a widget,
    // the walk starts at the top row's first control.
    int neighbourOf (int id, ControlWalk::Direction direction) const;

    // The walk over a model's widgets, the Shift widget left out.
    static ControlWalk walkOf (const Model&);

    // What assistive technology calls a control's widget and what it says
    // of it, by the control's identifier.
    struct AccessibleTexts
    {
        juce::String title, description;
    };
    using Namer = std::function<AccessibleTexts (int id)>;
    // Names every control's widget with namer now, and anew whenever Shift
    // changes which pads the pads' widgets stand for.
    void setNamer (Namer namer);
    // Names the widgets anew, for controls whose texts changed.
    void renameWidgets();

    // The model's picture at its own size, from the program's own data.
    static juce::Image loadPicture (const Model&);

protected:
    explicit OxCtrlPickerComponent (const Model&);

private:
    void buttonClicked (juce::Button*) override;
    void paintShiftLight (juce::Graphics&) const;
    void repaintFocusRing();
    // The control a widget stands for under the current Shift state.
    int controlOf (const juce::Button& widget) const;
    int indexOf (const juce::Button* widget) const;

    const Model& model;
    std::vector<std::unique_ptr<OxCtrlPickerWidget>> widgets;
    juce::Button* shiftButton = nullptr; // null for a model without one
    juce::Button* selectedButton = nullptr;
    const BakedDrawing drawing; // empty for a picture of pixels
    const juce::Image picture;  // invalid for a drawn one
    const ControlWalk walk;
    Namer namer;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OxCtrlPickerComponent)
};
