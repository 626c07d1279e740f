/*
 * Gives a ComboBox an accessibility handler whose title is the box's own title and whose value is
 * the item shown. TitledComboBox only swaps in TitledComboBoxHandler. That handler keeps a
 * reference to the box and reads its popup state, text and tooltip again on every query, so it
 * never holds a copy that could go stale.
 */
#include "ui/TitledComboBox.h"

namespace
{
// As JUCE's, but for the title.
class TitledComboBoxHandler : public juce::AccessibilityHandler
{
public:
    // Both the press action and the show-menu action open the popup.
    explicit TitledComboBoxHandler (juce::ComboBox& boxToWrap)
        : juce::AccessibilityHandler (boxToWrap, juce::AccessibilityRole::comboBox,
                                      juce::AccessibilityActions()
                                          .addAction (juce::AccessibilityActionType::press, [&boxToWrap] { boxToWrap.showPopup(); })
                                          .addAction (juce::AccessibilityActionType::showMenu, [&boxToWrap] { boxToWrap.showPopup(); }),
                                      { std::make_unique<ShownItem> (boxToWrap) }),
          box (boxToWrap)
    {
    }

    juce::AccessibleState getCurrentState() const override
    {
        const auto state = juce::AccessibilityHandler::getCurrentState().withExpandable();
        // The box always reports itself as expandable, and as expanded only while its popup is
        // open.
        return box.isPopupActive() ? state.withExpanded() : state.withCollapsed();
    }

    juce::String getTitle() const override
    {
        const auto title = juce::AccessibilityHandler::getTitle();
        // A box with no title falls back to the item shown, so screen readers still have a name
        // for it.
        return title.isNotEmpty() ? title : box.getText();
    }

    juce::String getHelp() const override { return box.getTooltip(); }

private:
    // Supplies the value: the item text, read-only, and setting it does nothing.
    class ShownItem : public juce::AccessibilityTextValueInterface
    {
    public:
        explicit ShownItem (juce::ComboBox& boxToRead) : box (boxToRead) {}

        bool isReadOnly() const override { return true; }
        juce::String getCurrentValueAsString() const override { return box.getText(); }
        void setValueAsString (const juce::String&) override {}

    private:
        juce::ComboBox& box;
    };

    juce::ComboBox& box;
};
} // namespace

TitledComboBox::TitledComboBox (const juce::String& name) : juce::ComboBox (name) {}

std::unique_ptr<juce::AccessibilityHandler> TitledComboBox::createAccessibilityHandler()
{
    return std::make_unique<TitledComboBoxHandler> (*this);
}
