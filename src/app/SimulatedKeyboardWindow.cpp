/*
 * Shows a window whose Face lays out knobs, pads, the pad shift, the pitch and modulation strips
 * and the pedal, and passes each move of them to the SimulatedControls it was given. showValues
 * copies the controls' state back into the widgets without notifications, so a refresh sends no
 * moves. The getters expose the widgets by 1-based number, for code that drives the face directly.
 */
#include "app/SimulatedKeyboardWindow.h"

namespace
{
constexpr int margin = 12, stripWidth = 44, stripGap = 8, labelHeight = 18;
constexpr int knobWidth = 64, knobHeight = 74, padHeight = 40, rowGap = 6;
// resized lays the knobs out as two rows of this many columns, so it needs numKnobs to be twice
// numColumns.
constexpr int numColumns = SimulatedControls::numPadsOnFace;
constexpr int stripsWidth = 2 * stripWidth + stripGap;
// With the strips 2 * 44 + 8 = 96 wide this is 12 + 96 + 24 + 64 * numColumns + 12, that is 144 +
// 64 * numColumns.
constexpr int faceWidth = margin + stripsWidth + 2 * margin + numColumns * knobWidth + margin;
// 12 + 2 * (18 + 74 + 6) + 40 + 6 + 2 * 18 + 12 = 302 pixels.
constexpr int faceHeight = margin + 2 * (labelHeight + knobHeight + rowGap) + padHeight + rowGap + 2 * labelHeight + margin;
const juce::Colour faceColour { 0xff2b2d30 };
const juce::Colour textColour { 0xffe6e6e6 };

// With the pad shift on, a button shows the pad numColumns higher: the first pad reads "Pad " and
// 1 + numColumns.
juce::String padText (int padOnFace, bool shifted) { return "Pad " + juce::String (shifted ? padOnFace + numColumns : padOnFace); }
} // namespace

// The controls laid out as on the keyboard: the strips at the left, two rows
// of knobs, the pads under them, the pad shift and the pedal at the bottom.
class SimulatedKeyboardWindow::Face : public juce::Component
{
public:
    explicit Face (SimulatedControls& controlsToMove) : controls (controlsToMove)
    {
        for (int k = 1; k <= SimulatedControls::numKnobs; ++k)
        {
            auto& knob =
                *knobs.add (std::make_unique<juce::Slider> (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::TextBoxBelow));
            knob.setName ("Knob " + juce::String (k));
            knob.setTitle (knob.getName());
            knob.setRange (0, 127, 1);
            knob.setTextBoxStyle (juce::Slider::TextBoxBelow, true, 40, 16);
            // The reference to the knob stays valid because the OwnedArray keeps each Slider at
            // its address for the life of the face; the step of 1 keeps the value whole, 0 to 127.
            knob.onValueChange = [this, k, &knob] { controls.setKnob (k, (int) knob.getValue()); };
            addAndMakeVisible (knob);
            addLabel ("Knob " + juce::String (k));
        }

        for (int p = 1; p <= numColumns; ++p)
        {
            auto& pad = *pads.add (std::make_unique<juce::TextButton> (padText (p, false)));
            // The number passed is the pad's place on the face; the shift is told to the controls
            // separately.
            pad.onClick = [this, p] { controls.strikePad (p); };
            addAndMakeVisible (pad);
        }
        padShift.setButtonText ("Pad shift (pads 9-16)");
        padShift.onClick = [this]
        {
            // The pads' labels read the shift back from the controls, not from the toggle, so they
            // show what the controls hold.
            controls.setPadShift (padShift.getToggleState());
            for (int p = 1; p <= numColumns; ++p)
                pads[p - 1]->setButtonText (padText (p, controls.isPadShifted()));
        };
        addAndMakeVisible (padShift);

        // The pitch strip springs back to its centre when let go.
        pitch.setName ("Pitch");
        // 0 to 16383 is the 14-bit range of MIDI pitch bend.
        pitch.setRange (0, 16383, 1);
        pitch.setDoubleClickReturnValue (true, SimulatedControls::pitchCentre);
        pitch.onValueChange = [this] { controls.setPitch ((int) pitch.getValue()); };
        // setValue with its default notification, so the centre also reaches the controls through
        // onValueChange.
        pitch.onDragEnd = [this] { pitch.setValue (SimulatedControls::pitchCentre); };
        modulation.setName ("Mod");
        modulation.setRange (0, 127, 1);
        modulation.onValueChange = [this] { controls.setModulation ((int) modulation.getValue()); };
        for (auto* strip : { &pitch, &modulation })
        {
            strip->setSliderStyle (juce::Slider::LinearVertical);
            strip->setTextBoxStyle (juce::Slider::TextBoxBelow, true, stripWidth, 16);
            strip->setTitle (strip->getName());
            addAndMakeVisible (*strip);
            addLabel (strip->getName());
        }

        pedal.setButtonText ("Sustain pedal");
        pedal.onClick = [this] { controls.setPedal (pedal.getToggleState()); };
        addAndMakeVisible (pedal);

        for (auto* toggle : { &padShift, &pedal })
            toggle->setColour (juce::ToggleButton::textColourId, textColour);

        // Starts the widgets from the controls' current state; with dontSendNotification, building
        // the face sends nothing to the controls.
        showValues();
        setSize (faceWidth, faceHeight);
    }

    void paint (juce::Graphics& g) override { g.fillAll (faceColour); }

    void resized() override
    {
        auto area = getLocalBounds().reduced (margin);
        auto strips = area.removeFromLeft (stripsWidth);
        area.removeFromLeft (2 * margin);
        auto bottom = area.removeFromBottom (2 * labelHeight);
        // The two bottom label rows are cut from the strips as well, so the strips end above the
        // pad shift and pedal.
        strips.removeFromBottom (2 * labelHeight);

        // Labels numKnobs and numKnobs + 1 are the strips', as addLabel is called for every knob
        // before pitch and then modulation.
        labels[SimulatedControls::numKnobs]->setBounds (strips.removeFromTop (labelHeight).withWidth (stripWidth));
        labels[SimulatedControls::numKnobs + 1]->setBounds (
            labels[SimulatedControls::numKnobs]->getBounds().translated (stripWidth + stripGap, 0));
        pitch.setBounds (strips.withWidth (stripWidth));
        modulation.setBounds (strips.withWidth (stripWidth).translated (stripWidth + stripGap, 0));

        for (int row = 0; row < 2; ++row)
        {
            auto labelRow = area.removeFromTop (labelHeight);
            auto knobRow = area.removeFromTop (knobHeight);
            area.removeFromTop (rowGap);
            for (int column = 0; column < numColumns; ++column)
            {
                // Row 0 holds knobs 1 to numColumns, row 1 the rest, each under its label.
                const int index = row * numColumns + column;
                labels[index]->setBounds (labelRow.removeFromLeft (knobWidth));
                knobs[index]->setBounds (knobRow.removeFromLeft (knobWidth));
            }
        }

        auto padRow = area.removeFromTop (padHeight);
        for (auto* pad : pads)
            pad->setBounds (padRow.removeFromLeft (knobWidth).reduced (4, 2));

        // The pad shift and the pedal each take one label height and four knob columns of width.
        padShift.setBounds (bottom.removeFromTop (labelHeight).withWidth (4 * knobWidth));
        pedal.setBounds (bottom.withWidth (4 * knobWidth));
    }

    void showValues()
    {
        for (int k = 1; k <= SimulatedControls::numKnobs; ++k)
            knobs[k - 1]->setValue (controls.getKnob (k), juce::dontSendNotification);
        pitch.setValue (controls.getPitch(), juce::dontSendNotification);
        modulation.setValue (controls.getModulation(), juce::dontSendNotification);
        pedal.setToggleState (controls.isPedalDown(), juce::dontSendNotification);
        padShift.setToggleState (controls.isPadShifted(), juce::dontSendNotification);
    }

    SimulatedControls& controls;
    juce::OwnedArray<juce::Slider> knobs;
    juce::OwnedArray<juce::TextButton> pads;
    juce::ToggleButton padShift;
    juce::Slider pitch, modulation;
    juce::ToggleButton pedal;

private:
    void addLabel (const juce::String& text)
    {
        auto& label = *labels.add (std::make_unique<juce::Label> (text, text));
        label.setJustificationType (juce::Justification::centred);
        label.setColour (juce::Label::textColourId, textColour);
        label.setFont (juce::Font (14.0f));
        addAndMakeVisible (label);
    }

    juce::OwnedArray<juce::Label> labels; // the knobs' in order, then the strips'
};

SimulatedKeyboardWindow::SimulatedKeyboardWindow (SimulatedControls& controls)
    : juce::DocumentWindow (title, faceColour, juce::DocumentWindow::closeButton, true)
{
    setUsingNativeTitleBar (true);
    setResizable (false, false);
    auto content = std::make_unique<Face> (controls);
    face = content.get();
    // True sizes the window to the face's fixed size; face stays a plain pointer to content the
    // window owns.
    setContentOwned (content.release(), true);
}

SimulatedKeyboardWindow::~SimulatedKeyboardWindow() = default;

void SimulatedKeyboardWindow::showValues() { face->showValues(); }
// knob and padOnFace count from 1, as the face's labels do.
juce::Slider& SimulatedKeyboardWindow::getKnob (int knob) { return *face->knobs[knob - 1]; }
juce::TextButton& SimulatedKeyboardWindow::getPad (int padOnFace) { return *face->pads[padOnFace - 1]; }
juce::ToggleButton& SimulatedKeyboardWindow::getPadShift() { return face->padShift; }
juce::Slider& SimulatedKeyboardWindow::getPitchStrip() { return face->pitch; }
juce::Slider& SimulatedKeyboardWindow::getModulationStrip() { return face->modulation; }
juce::ToggleButton& SimulatedKeyboardWindow::getPedal() { return face->pedal; }
