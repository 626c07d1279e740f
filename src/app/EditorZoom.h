#pragma once

#include "JuceIncludes.h"

#include <array>
#include <optional>

// The size the editor's window is shown at, as a percentage of its own
// pixels: 100 % puts one pixel of the panel on one pixel of the screen, 200 %
// on four. The desktop may already scale windows (JUCE takes its factor from
// the desktop's settings), so the panel itself is drawn at the percentage
// divided by that factor.
//
// The size chosen is kept in the user's settings file for the next start;
// with nothing kept, the editor starts at the size nearest the desktop's own
// scale, which is what the desktop would have shown anyway.
class EditorZoom
{
public:
    static constexpr std::array<int, 5> sizes { 100, 125, 150, 175, 200 };
    static constexpr int standardSize = 100;

    static int larger (int percent);
    static int smaller (int percent);
    // The size nearest a desktop's scale factor (1.5 gives 150), halfway
    // cases going to the larger; beyond the ends, the end.
    static int nearest (double desktopScale);

    // What a key does to the size: Ctrl+= (or Ctrl++, or the keypad's +)
    // larger, Ctrl+- smaller, Ctrl+0 back to 100 %; Cmd instead of Ctrl on
    // macOS. Nothing for other keys.
    static std::optional<int> sizeAfterKey (const juce::KeyPress& key, int percent);

    // "--zoom PERCENT" (or "--zoom=PERCENT") among a program's arguments.
    struct Argument
    {
        std::optional<int> percent; // none when the option is absent or wrong
        juce::String problem;       // why the option was refused, empty when it was not
    };
    static Argument findInArguments (const juce::StringArray& arguments);

    // The scale the panel is drawn at for a size on a desktop that already
    // scales windows by desktopScale.
    static float panelScale (int percent, double desktopScale);

    // Where the editor keeps its settings, in the usual place of each
    // desktop (on Linux, ~/.config/vorlo-control-center/, or under
    // $XDG_CONFIG_HOME when that is set).
    static juce::File userSettingsFile();

    // Remembers nothing, on a desktop that does not scale: the panel's own size.
    EditorZoom();
    // Reads the size kept in settingsFile, if any; a missing, unreadable or
    // corrupt file is as good as an empty one.
    EditorZoom (const juce::File& settingsFile, double desktopScale);
    ~EditorZoom();
    EditorZoom (EditorZoom&&) noexcept;
    EditorZoom& operator= (EditorZoom&&) noexcept;

    int getPercent() const noexcept { return percent; }
    float getPanelScale() const { return panelScale (percent, desktopScale); }
    // Where the size is kept; none when nothing is.
    juce::File getSettingsFile() const { return settings != nullptr ? settings->getFile() : juce::File(); }

    // The user's choice: shown and kept for the next start. False when it
    // could not be written into the settings file (it is still shown).
    bool choose (int newPercent);
    // A size for this run only, such as the command line's: nothing is kept.
    void useForThisRun (int newPercent);

    static constexpr const char* sizeKey = "editorSize";

private:
    static bool isSize (int percent);

    std::unique_ptr<juce::PropertiesFile> settings;
    double desktopScale = 1.0;
    int percent = standardSize;
};
