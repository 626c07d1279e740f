#include "app/EditorZoom.h"

#include <algorithm>
#include <cmath>

namespace
{
const juce::String applicationName { "vorlo-control-center" };

juce::PropertiesFile::Options storeOptions()
{
    juce::PropertiesFile::Options options;
    options.applicationName = applicationName;
    options.filenameSuffix = "settings";
    options.osxLibrarySubFolder = "Application Support";
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    // Written when the user chooses, so that a failure can be told at once.
    options.millisecondsBeforeSaving = -1;
    return options;
}

juce::String listOfSizes()
{
    juce::StringArray names;
    for (const int size : EditorZoom::sizes)
        names.add (juce::String (size));
    return names.joinIntoString (", ", 0, names.size() - 1) + " and " + names[names.size() - 1];
}
} // namespace

bool EditorZoom::isSize (int percent) { return std::find (sizes.begin(), sizes.end(), percent) != sizes.end(); }

int EditorZoom::larger (int percent)
{
    for (const int size : sizes)
        if (size > percent)
            return size;
    return sizes.back();
}

int EditorZoom::smaller (int percent)
{
    for (auto size = sizes.rbegin(); size != sizes.rend(); ++size)
        if (*size < percent)
            return *size;
    return sizes.front();
}

int EditorZoom::nearest (double desktopScale)
{
    const double wanted = desktopScale * 100.0;
    int best = sizes.front();
    for (const int size : sizes)
        if (std::abs (size - wanted) <= std::abs (best - wanted))
            best = size;
    return best;
}

std::optional<int> EditorZoom::sizeAfterKey (const juce::KeyPress& key, int percent)
{
    const auto modifiers = key.getModifiers();
    // Shift is allowed: on many layouts "+" is Shift and "=".
    if (! modifiers.isCommandDown() || modifiers.isAltDown())
        return {};

    const int code = key.getKeyCode();
    if (code == '=' || code == '+' || code == juce::KeyPress::numberPadAdd)
        return larger (percent);
    // JUCE on X11 reports the keypad's minus as the soft hyphen.
    constexpr int softHyphen = 0xad;
    if (code == '-' || code == softHyphen || code == juce::KeyPress::numberPadSubtract)
        return smaller (percent);
    if (code == '0' || code == juce::KeyPress::numberPad0)
        return standardSize;
    return {};
}

EditorZoom::Argument EditorZoom::findInArguments (const juce::StringArray& arguments)
{
    std::optional<juce::String> given;
    for (int i = 0; i < arguments.size(); ++i)
    {
        if (arguments[i] == "--zoom")
            given = i + 1 < arguments.size() ? arguments[++i] : juce::String();
        else if (arguments[i].startsWith ("--zoom="))
            given = arguments[i].fromFirstOccurrenceOf ("=", false, false);
    }
    if (! given.has_value())
        return {};

    const auto sizesAre = "the sizes are " + listOfSizes() + " (percent)";
    if (given->isEmpty())
        return { {}, "--zoom needs a size: " + sizesAre };

    const auto digits = given->endsWithChar ('%') ? given->dropLastCharacters (1) : *given;
    if (digits.isEmpty() || ! digits.containsOnly ("0123456789"))
        return { {}, "--zoom " + *given + " is not a number: " + sizesAre };

    // Long runs of digits would overflow; no size has more than three.
    const int percent = digits.length() <= 3 ? digits.getIntValue() : -1;
    if (! isSize (percent))
        return { {}, "--zoom " + *given + " is not a size of the editor: " + sizesAre };
    return { percent, {} };
}

float EditorZoom::panelScale (int percent, double desktopScale)
{
    if (! std::isfinite (desktopScale) || desktopScale <= 0.0)
        desktopScale = 1.0;
    return (float) (percent / (100.0 * desktopScale));
}

juce::File EditorZoom::userSettingsFile()
{
#if JUCE_LINUX || JUCE_BSD
    // JUCE's own default here is a dot folder in the home; desktops keep
    // settings in the XDG configuration folder instead, which JUCE finds
    // without looking at XDG_CONFIG_HOME.
    const auto configHome = juce::SystemStats::getEnvironmentVariable ("XDG_CONFIG_HOME", {});
    const auto folder = juce::File::isAbsolutePath (configHome) ? juce::File (configHome)
                                                                : juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory);
    return folder.getChildFile (applicationName).getChildFile (applicationName + ".settings");
#else
    return storeOptions().getDefaultFile();
#endif
}

EditorZoom::EditorZoom() = default;

EditorZoom::EditorZoom (const juce::File& settingsFile, double desktopScaleToUse) : desktopScale (desktopScaleToUse)
{
    percent = nearest (desktopScale);
    if (settingsFile == juce::File())
        return;

    // PropertiesFile reads what it can and drops the rest: a file that is
    // not a settings file at all leaves it empty, and a value that is no
    // size is ignored.
    settings = std::make_unique<juce::PropertiesFile> (settingsFile, storeOptions());
    const auto kept = settings->getValue (sizeKey).trim();
    if (kept.isNotEmpty() && kept.length() <= 3 && kept.containsOnly ("0123456789") && isSize (kept.getIntValue()))
        percent = kept.getIntValue();
}

EditorZoom::~EditorZoom() = default;
EditorZoom::EditorZoom (EditorZoom&&) noexcept = default;
EditorZoom& EditorZoom::operator= (EditorZoom&&) noexcept = default;

bool EditorZoom::choose (int newPercent)
{
    useForThisRun (newPercent);
    if (settings == nullptr)
        return true;
    settings->setValue (sizeKey, percent);
    return settings->save();
}

void EditorZoom::useForThisRun (int newPercent)
{
    jassert (isSize (newPercent));
    if (isSize (newPercent))
        percent = newPercent;
}
