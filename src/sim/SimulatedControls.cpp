/*
 * Turns a player's moves of the knobs, pads, strips and pedal into calls on the simulated
 * keyboard, clamping each value to its range first. The knob, pitch, modulation and pedal
 * positions are kept here, so relative knob turns and the getters read back what was last sent.
 * Key presses with Ctrl held are mapped onto the same knob turns and pad strikes.
 */
#include "sim/SimulatedControls.h"

namespace
{
// The knobs' identifiers, knob 1 to 16: the top row left to right, then the bottom row.
constexpr int knobIds[SimulatedControls::numKnobs] = { 0x30, 0x01, 0x02, 0x09, 0x0B, 0x0C, 0x0D, 0x0E,
                                                       0x33, 0x03, 0x04, 0x0A, 0x05, 0x06, 0x07, 0x08 };
// Pads 1 to 8 take 0x70 to 0x77; the shifted pads 9 to 16 take 0x78 to 0x7F.
constexpr int firstPad = 0x70, firstShiftedPad = 0x78;
constexpr int knobStart = 64;
} // namespace

// Every knob starts at mid-travel, 64.
SimulatedControls::SimulatedControls (SimulatedKeyboard& keyboardToPlay) : keyboard (keyboardToPlay) { knobs.fill (knobStart); }

int SimulatedControls::knobId (int knob) { return knob >= 1 && knob <= numKnobs ? knobIds[knob - 1] : 0; }

int SimulatedControls::padId (int pad)
{
    if (pad < 1 || pad > numPads)
        return 0;
    // For example, pad 3 gives 0x72 and pad 11 gives 0x78 + 11 - 8 - 1 = 0x7A.
    return pad <= numPadsOnFace ? firstPad + pad - 1 : firstShiftedPad + pad - numPadsOnFace - 1;
}

void SimulatedControls::setKnob (int knob, int value)
{
    const int id = knobId (knob);
    if (id == 0)
        return;
    // Clamped before it is stored, so a knob at 124 turned one step up stores and sends 127, not
    // 132.
    knobs[(size_t) knob - 1] = juce::jlimit (0, 127, value);
    keyboard.moveControl (id, knobs[(size_t) knob - 1]);
}

void SimulatedControls::turnKnob (int knob, int steps)
{
    if (knobId (knob) != 0)
        setKnob (knob, getKnob (knob) + steps * knobStep);
}

int SimulatedControls::getKnob (int knob) const { return knobId (knob) != 0 ? knobs[(size_t) knob - 1] : 0; }

void SimulatedControls::strikePad (int padOnFace, int velocity)
{
    if (padOnFace < 1 || padOnFace > numPadsOnFace)
        return;
    // A strike never sends velocity 0. Under the pad shift, face pad 2 becomes pad 10, identifier
    // 0x79.
    keyboard.moveControl (padId (padShift ? padOnFace + numPadsOnFace : padOnFace), juce::jlimit (1, 127, velocity));
}

void SimulatedControls::setPitch (int value)
{
    pitch = juce::jlimit (0, 16383, value);
    keyboard.movePitchWheel (pitch);
}

void SimulatedControls::setModulation (int value)
{
    modulation = juce::jlimit (0, 127, value);
    keyboard.moveControl (modulationStripId, modulation);
}

void SimulatedControls::setPedal (bool down)
{
    pedalDown = down;
    keyboard.moveControl (pedalId, down ? 127 : 0);
}

int SimulatedControls::digitOf (const juce::KeyPress& key)
{
    // With Ctrl held, X11 turns the digit 8 into DEL.
    const int code = key.getKeyCode();
    if (code == 0x7F)
        return 8;
    return code >= '1' && code <= '8' ? code - '0' : 0;
}

bool SimulatedControls::keyPressed (const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();
    if (! mods.isCtrlDown() || mods.isShiftDown())
        return false;

    // The F keys strike pads; with Alt held they are not taken at all.
    for (int pad = 1; pad <= numPadsOnFace; ++pad)
        if (key.getKeyCode() == juce::KeyPress::F1Key + pad - 1)
        {
            if (mods.isAltDown())
                return false;
            strikePad (pad);
            return true;
        }

    const int knob = digitOf (key);
    if (knob == 0)
        return false;
    // Alt turns the knob one step (8) down instead of up. Only knob moves call onKeyMove, not pad
    // strikes.
    turnKnob (knob, mods.isAltDown() ? -1 : 1);
    if (onKeyMove)
        onKeyMove();
    return true;
}
