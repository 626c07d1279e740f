/*
 * Draws one line of read-only text the way a TextEditor draws it, and lets the user select and
 * copy it. setText stores the text and drops the selection. paint lays the line out with a
 * GlyphArrangement, fills the highlight when the text is selected, then draws the editor's outline
 * and bevel. Mouse, key and menu input all end in setSelected or copy, and focusLost clears the
 * selection. Screen readers get the text through TextValue, as static text with no actions.
 */
#include "ui/ReadOnlyTextBox.h"

namespace
{
// Where a TextEditor puts its first line: inside its border (1 pixel) and
// its indents (4 pixels), at 14 pixels high.
constexpr float textX = 5.0f;
constexpr float textTop = 5.0f;
constexpr float fontHeight = 14.0f;
// Width of the shadow bevel that paint draws along the edges.
constexpr int bevelSize = 3;

// Gives assistive technology the box's current text as a value it cannot change, so
// setValueAsString does nothing.
class TextValue final : public juce::AccessibilityTextValueInterface
{
public:
    explicit TextValue (ReadOnlyTextBox& boxToRead) : box (boxToRead) {}

    bool isReadOnly() const override { return true; }
    juce::String getCurrentValueAsString() const override { return box.getText(); }
    void setValueAsString (const juce::String&) override {}

private:
    ReadOnlyTextBox& box;
};
} // namespace

ReadOnlyTextBox::ReadOnlyTextBox (const juce::String& nameOfBox) : juce::Component (nameOfBox)
{
    setWantsKeyboardFocus (true);
    setMouseCursor (juce::MouseCursor::IBeamCursor);
}

void ReadOnlyTextBox::setText (const juce::String& newText)
{
    // The same text keeps the selection and sends no event. New text drops the selection, which
    // covered the old text, and tells screen readers the value changed.
    if (newText == text)
        return;

    text = newText;
    setSelected (false);
    repaint();
    if (auto* handler = getAccessibilityHandler())
        handler->notifyAccessibilityEvent (juce::AccessibilityEvent::valueChanged);
}

void ReadOnlyTextBox::copy() const
{
    // Nothing to copy leaves the clipboard as it was.
    if (text.isNotEmpty())
        juce::SystemClipboard::copyTextToClipboard (text);
}

void ReadOnlyTextBox::paint (juce::Graphics& g)
{
    g.fillAll (findColour (juce::TextEditor::backgroundColourId));

    const juce::Font font (fontHeight);
    // As a TextEditor places its line: the baseline on a whole pixel.
    const float baseline = textTop + (float) juce::roundToInt (font.getHeight() - font.getDescent());

    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (font, text, textX, baseline);

    if (selected && text.isNotEmpty())
    {
        // The highlight spans all glyphs (a count of -1 takes them all) and is one line high from
        // the top of the text, whatever the glyphs' own heights.
        const auto area = glyphs.getBoundingBox (0, -1, false).withY (textTop).withHeight (font.getHeight());
        // Full strength while the box or a child of it has the focus, half strength otherwise.
        g.setColour (findColour (juce::TextEditor::highlightColourId).withMultipliedAlpha (hasKeyboardFocus (true) ? 1.0f : 0.5f));
        g.fillRect (area);
        g.setColour (findColour (juce::TextEditor::highlightedTextColourId));
    }
    else
    {
        g.setColour (findColour (juce::TextEditor::textColourId));
    }
    glyphs.draw (g);

    // The outline of a read-only TextEditor.
    g.setColour (findColour (juce::TextEditor::outlineColourId));
    g.drawRect (getLocalBounds());
    g.setOpacity (1.0f);
    const auto shadow = findColour (juce::TextEditor::shadowColourId);
    // The bevel's area runs 2 pixels below the component, and drawing outside the component is
    // clipped.
    juce::LookAndFeel_V2::drawBevel (g, 0, 0, getWidth(), getHeight() + 2, bevelSize, shadow, shadow);

    // As a focused text editor shows it: Ctrl+C copies from here.
    if (hasKeyboardFocus (false))
    {
        g.setColour (findColour (juce::TextEditor::focusedOutlineColourId));
        g.drawRect (getLocalBounds(), 2);
    }
}

void ReadOnlyTextBox::mouseDown (const juce::MouseEvent& event)
{
    // Focus comes first so that a later Ctrl+C reaches keyPressed. A right click also selects the
    // text before the menu opens.
    grabKeyboardFocus();
    setSelected (true);
    if (event.mods.isPopupMenu())
        showMenu();
}

bool ReadOnlyTextBox::keyPressed (const juce::KeyPress& key)
{
    const auto command = juce::ModifierKeys::commandModifier;
    // The command modifier is Ctrl, or Cmd on a Mac, and Ctrl+Insert copies too. Returning true
    // stops the key from going further.
    if (key == juce::KeyPress ('c', command, 0) || key == juce::KeyPress (juce::KeyPress::insertKey, command, 0))
    {
        copy();
        return true;
    }
    if (key == juce::KeyPress ('a', command, 0))
    {
        setSelected (true);
        return true;
    }
    // Everything else, undo among it, is the window's.
    return false;
}

void ReadOnlyTextBox::focusGained (FocusChangeType) { repaint(); }

void ReadOnlyTextBox::focusLost (FocusChangeType)
{
    setSelected (false);
    repaint();
}

void ReadOnlyTextBox::setSelected (bool shouldBeSelected)
{
    if (selected == shouldBeSelected)
        return;
    selected = shouldBeSelected;
    repaint();
}

void ReadOnlyTextBox::showMenu()
{
    juce::PopupMenu menu;
    menu.addItem ("Copy", text.isNotEmpty(), false,
                  [safeThis = juce::Component::SafePointer<ReadOnlyTextBox> (this)]
                  {
                      // The menu is asynchronous, so the box may be deleted before an item is
                      // picked. The SafePointer is then null and nothing happens.
                      if (safeThis != nullptr)
                          safeThis->copy();
                  });
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (this));
}

std::unique_ptr<juce::AccessibilityHandler> ReadOnlyTextBox::createAccessibilityHandler()
{
    return std::make_unique<juce::AccessibilityHandler> (*this, juce::AccessibilityRole::staticText, juce::AccessibilityActions(),
                                                         juce::AccessibilityHandler::Interfaces { std::make_unique<TextValue> (*this) });
}
