/*
 * Tests the main window and the application class on a real display. The window's MainComponent is
 * given virtual MIDI ports, scripted dialogs and a manual clock as its services. The MainWindow
 * fixture builds a fresh window for each test and skips the test where there is no primary
 * display. Input goes in by calling the window's methods, or, for focus and mouse tests, through
 * the window's peer as the display would send it. The message loop is then run until the expected
 * dialog, focus or menu appears.
 */
#include "app/AppClass.h"
#include "link/VirtualMidiPorts.h"
#include "support/DocumentFiles.h"
#include "support/MessageLoop.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace
{
// Stands in for the running application, to see what the window asks of it.
class QuitRecorder : public juce::JUCEApplication
{
public:
    const juce::String getApplicationName() override { return "test"; }
    const juce::String getApplicationVersion() override { return "0"; }
    void initialise (const juce::String&) override {}
    void shutdown() override {}
    // Counts quit requests. A test creates one on its stack, which makes it the running JUCE
    // application while it lives, so the window's close reaches it.
    void systemRequestedQuit() override { ++quitRequests; }

    int quitRequests = 0;
};

// A click of a mouse button at a point of the window, as the display reports it.
void click (juce::Component& window, juce::Point<float> at, juce::ModifierKeys button)
{
    // The window must be on the desktop, or it has no peer.
    auto& peer = *window.getPeer();
    const auto send = [&] (juce::ModifierKeys mods)
    {
        peer.handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at, mods, juce::MouseInputSource::defaultPressure,
                               juce::MouseInputSource::defaultOrientation, juce::Time::currentTimeMillis());
    };
    // A move with no button first puts the pointer at the point, then the button is pressed and
    // released there.
    send ({});
    send (button);
    send ({});
}

// A point of component where a click reaches component itself, not one of its children.
juce::Point<int> pointOfItsOwn (juce::Component& component)
{
    // Scans a grid every 4 pixels, starting 2 pixels in from the edge, and returns the first point
    // no child covers. If every point is covered, it fails the test and returns (0, 0).
    for (int y = 2; y < component.getHeight(); y += 4)
        for (int x = 2; x < component.getWidth(); x += 4)
            if (component.getComponentAt (x, y) == &component)
                return { x, y };
    ADD_FAILURE() << "every point of " << component.getName() << " is a child's";
    return {};
}
} // namespace

class MainWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Skipping here leaves window null, which the reset in TearDown accepts.
        if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
            GTEST_SKIP() << "needs a display";

        // ports, dialogs and clock are declared before window, so they are destroyed after it.
        auto content = std::make_unique<MainComponent> (KbdSettingComponentVorlo::Services { ports, dialogs, clock });
        window = std::make_unique<MainAppWindow> (std::move (content));
    }

    void TearDown() override
    {
        // The window goes first. MIDI inputs are then turned off so the next test starts without
        // them.
        window.reset();
        OrvaneManager49::setMidiInputsAllowed (false);
    }

    VirtualMidiPorts ports;
    ScriptedDialogs dialogs;
    ManualClock clock;
    std::unique_ptr<MainAppWindow> window;
};

TEST_F (MainWindow, IsAFixedSizeWindowThatOnlyMinimisesAndCloses)
{
    // The panel must take exactly the content size given here.
    window->centreWithSize (816, 545);

    EXPECT_EQ (window->getName(), "Velmora Vorlo MIDI Control Center");
    EXPECT_FALSE (window->isResizable());
    EXPECT_TRUE (window->isUsingNativeTitleBar());
    EXPECT_EQ (window->getBackgroundColour(), juce::Colours::azure);

    // Minimise and close are on; maximise and resizing are off.
    const int flags = window->getDesktopWindowStyleFlags();
    EXPECT_NE (flags & juce::ComponentPeer::windowHasMinimiseButton, 0);
    EXPECT_NE (flags & juce::ComponentPeer::windowHasCloseButton, 0);
    EXPECT_EQ (flags & juce::ComponentPeer::windowHasMaximiseButton, 0);
    EXPECT_EQ (flags & juce::ComponentPeer::windowIsResizable, 0);

    auto& panel = window->getMainComponent().getSettingsPanel();
    EXPECT_EQ (panel.getWidth(), 816);
    EXPECT_EQ (panel.getHeight(), 545);
    EXPECT_TRUE (panel.isVisible());
}

// The first frame comes before anything the search does: here, that there
// is no keyboard on these ports at all.
TEST_F (MainWindow, TheSearchForTheKeyboardStartsOnceTheWindowHasPainted)
{
    // Running the loop before the window is shown must not start the search.
    flushMessageLoop();
    EXPECT_EQ (dialogs.countTitled ("Keyboard Problem"), 0) << "nothing searched before the window is on screen";

    window->centreWithSize (816, 545);
    window->setVisible (true);
    // Once the window is shown and painted, the search finds no keyboard on the virtual ports and
    // shows exactly one Keyboard Problem box.
    EXPECT_TRUE (runMessageLoopUntil ([this] { return dialogs.countTitled ("Keyboard Problem") == 1; }));
}

TEST_F (MainWindow, ClosingAsksTheApplicationToQuitWithoutAQuestion)
{
    QuitRecorder application;
    window->setVisible (true);
    ASSERT_TRUE (runMessageLoopUntil ([this] { return dialogs.countTitled ("Keyboard Problem") == 1; }));

    // Closing sends one quit request and asks nothing, so the keyboard box stays the only box
    // shown.
    window->closeButtonPressed();
    flushMessageLoop();

    EXPECT_EQ (application.quitRequests, 1);
    EXPECT_EQ (dialogs.countTitled ("Keyboard Problem"), 1) << "the only box: no keyboard on these ports";
    EXPECT_EQ (dialogs.getShown().size(), 1u);
}

TEST (Application, NamesItselfAndAllowsMoreThanOneInstance)
{
    AppClass application;
    EXPECT_EQ (application.getApplicationName(), "Orvane Rover MIDI Control Center");
    EXPECT_EQ (application.getApplicationVersion(), "1.0");
    EXPECT_TRUE (application.moreThanOneInstanceAllowed());
}

TEST_F (MainWindow, UndoKeysThatReachTheWindowGoToThePanel)
{
    auto& panel = window->getMainComponent().getSettingsPanel();
    auto& curveBox = *panel.getWidgets().velCurveCombo;
    // Picking item 2 synchronously records it as an unsaved change for the undo keys to take back
    // and redo.
    curveBox.setSelectedItemIndex (2, juce::sendNotificationSync);
    ASSERT_TRUE (panel.getManager().getBaselines().hasUnsavedChanges());

    // Nothing inside the window has the focus: the window itself gets the key.
    EXPECT_TRUE (window->keyPressed (juce::KeyPress ('z', juce::ModifierKeys::commandModifier, 0)));
    EXPECT_FALSE (panel.getManager().getBaselines().hasUnsavedChanges());
    EXPECT_TRUE (window->keyPressed (juce::KeyPress ('y', juce::ModifierKeys::commandModifier, 0)));
    EXPECT_EQ (curveBox.getSelectedItemIndex(), 2);
}

// Every child of the panel, seen from the window, sits at its place times the scale.
TEST_F (MainWindow, EachSizeShowsEveryChildAtItsPlaceTimesTheScale)
{
    auto& content = window->getMainComponent();
    const auto& places = content.getSettingsPanel().getWidgets().places;
    ASSERT_FALSE (places.empty());

    // For example, at 125 the content is ceil(816 * 1.25) = 1020 wide by ceil(545 * 1.25) =
    // ceil(681.25) = 682 high, and the window is that plus its border.
    for (const int size : EditorZoom::sizes)
    {
        SCOPED_TRACE (size);
        window->chooseSize (size);
        const float scale = size / 100.0f;

        EXPECT_EQ (content.getWidth(), (int) std::ceil (816 * scale));
        EXPECT_EQ (content.getHeight(), (int) std::ceil (545 * scale));
        EXPECT_EQ (window->getContentComponentBorder().addedTo (content.getBounds()), window->getLocalBounds())
            << "the window fits around it";

        // Child areas are measured from the content's origin in window coordinates. They are then
        // compared with place * scale to within 0.01 pixels.
        const auto origin = window->getLocalPoint (&content, juce::Point<float>());
        for (const auto& [child, place] : places)
        {
            SCOPED_TRACE (child->getName() + " " + place.toString());
            const auto shown = window->getLocalArea (child, child->getLocalBounds().toFloat()) - origin;
            const auto expected = place.toFloat() * scale;
            EXPECT_NEAR (shown.getX(), expected.getX(), 0.01f);
            EXPECT_NEAR (shown.getY(), expected.getY(), 0.01f);
            EXPECT_NEAR (shown.getWidth(), expected.getWidth(), 0.01f);
            EXPECT_NEAR (shown.getHeight(), expected.getHeight(), 0.01f);
        }
    }
}

TEST_F (MainWindow, TheSizeChosenIsTheSizeOfTheNextStart)
{
    ScratchFolder files;
    const auto settings = files.file ("vorlo-control-center.settings");
    // A desktop scale of 1.0 with no kept size gives 100, so the content is 816 wide.
    window->setZoom (EditorZoom (settings, 1.0));
    EXPECT_EQ (window->getMainComponent().getWidth(), 816) << "the first start, on a desktop that does not scale";

    const juce::KeyPress larger ('=', juce::ModifierKeys::commandModifier, 0);
    // Two Ctrl+= steps from 100 reach 150, which the next window reads back: 816 * 1.5 = 1224 wide
    // and ceil(545 * 1.5) = ceil(817.5) = 818 high.
    EXPECT_TRUE (window->keyPressed (larger));
    EXPECT_TRUE (window->keyPressed (larger));
    window.reset();

    auto content = std::make_unique<MainComponent> (KbdSettingComponentVorlo::Services { ports, dialogs, clock });
    window = std::make_unique<MainAppWindow> (std::move (content));
    window->setZoom (EditorZoom (settings, 1.0));
    EXPECT_EQ (window->getZoom().getPercent(), 150);
    EXPECT_EQ (window->getMainComponent().getWidth(), 1224);
    EXPECT_EQ (window->getMainComponent().getHeight(), 818);
}

// A size that cannot be kept for the next start is still shown, and the
// window says so once, not at every choice.
TEST_F (MainWindow, ASizeThatCannotBeKeptIsShownAndSaidOnce)
{
    ScratchFolder files;
    // A folder where the settings file should be: it cannot be written.
    const auto settings = files.file ("vorlo-control-center.settings");
    ASSERT_TRUE (settings.createDirectory());
    window->setZoom (EditorZoom (settings, 1.0));

    // The size is shown at once, 1224 wide, and one box names the settings path. At 200 the
    // content is 1632 wide, but no second box appears.
    window->chooseSize (150);
    EXPECT_EQ (window->getMainComponent().getWidth(), 1224);
    ASSERT_EQ (dialogs.countTitled (MainAppWindow::sizeNotKeptTitle), 1);
    EXPECT_NE (dialogs.getShown().back().text.indexOf (settings.getFullPathName()), -1);

    window->chooseSize (200);
    EXPECT_EQ (window->getMainComponent().getWidth(), 1632);
    EXPECT_EQ (dialogs.countTitled (MainAppWindow::sizeNotKeptTitle), 1);
}

// Whatever has the focus, the keys of the size reach the window.
TEST_F (MainWindow, TheSizeKeysWorkWhereverTheFocusIs)
{
    window->centreWithSize (window->getWidth(), window->getHeight());
    window->setVisible (true);
    window->toFront (true);
    auto& box = *window->getMainComponent().getSettingsPanel().getWidgets().velCurveCombo;
    box.grabKeyboardFocus();
    ASSERT_TRUE (runMessageLoopUntil ([&] { return box.hasKeyboardFocus (true); }));

    const auto command = juce::ModifierKeys::commandModifier;
    // Keys go through the peer as the display would send them, so the focused combo box sees them
    // first. Each must still come back handled.
    const auto press = [this] (juce::KeyPress key) { return window->getPeer()->handleKeyPress (key); };
    EXPECT_TRUE (press ({ '=', command, 0 }));
    // From 100, Ctrl+= and Ctrl+Shift++ give 150, then Ctrl+- gives 125 and Ctrl+0 gives 100.
    EXPECT_TRUE (press ({ '+', command | juce::ModifierKeys::shiftModifier, 0 }));
    EXPECT_EQ (window->getZoom().getPercent(), 150);
    EXPECT_EQ (window->getMainComponent().getWidth(), 1224);
    EXPECT_TRUE (press ({ '-', command, 0 }));
    EXPECT_EQ (window->getZoom().getPercent(), 125);
    EXPECT_TRUE (press ({ '0', command, 0 }));
    EXPECT_EQ (window->getZoom().getPercent(), 100);
    EXPECT_EQ (window->getMainComponent().getWidth(), 816);
    EXPECT_TRUE (box.hasKeyboardFocus (true)) << "the box keeps the focus";
}

TEST_F (MainWindow, TheSizeMenuOffersEverySizeWithTheOneShownTicked)
{
    window->chooseSize (150);
    std::vector<std::pair<juce::String, bool>> offered;
    std::function<void()> choose175;
    const auto menu = window->createSizeMenu();
    // Section headers are skipped, and the other items' texts and ticks are collected. The 175%
    // item's action is kept so the test can call it directly.
    for (juce::PopupMenu::MenuItemIterator items (menu); items.next();)
    {
        const auto& item = items.getItem();
        if (item.isSectionHeader)
            continue;
        offered.emplace_back (item.text, item.isTicked);
        if (item.text == "175%")
            choose175 = item.action;
    }
    const std::vector<std::pair<juce::String, bool>> expected { { "100%", false },
                                                                { "125%", false },
                                                                { "150%", true },
                                                                { "175%", false },
                                                                { "200%", false } };
    EXPECT_EQ (offered, expected);

    ASSERT_TRUE (choose175 != nullptr);
    // Calling the action sets 175%, as picking the item would, so the content is 816 * 1.75 = 1428
    // wide.
    choose175();
    EXPECT_EQ (window->getZoom().getPercent(), 175);
    EXPECT_EQ (window->getMainComponent().getWidth(), 1428);
}

// A right click on the panel's background or on the picture away from its
// controls opens the size menu, drawn at the window's scale; a left click
// does not.
TEST_F (MainWindow, ARightClickOnTheBackgroundOrThePictureOpensTheSizeMenuAtTheWindowsScale)
{
    window->chooseSize (200);
    window->centreWithSize (window->getWidth(), window->getHeight());
    window->setVisible (true);
    ASSERT_TRUE (runMessageLoopUntil ([this] { return dialogs.countTitled ("Keyboard Problem") == 1; }));

    auto& panel = window->getMainComponent().getSettingsPanel();
    // The panel's own background and the picture, each clicked where none of its children lies.
    juce::Component* const places[] = { &panel, panel.getWidgets().picker.get() };
    for (auto* place : places)
    {
        SCOPED_TRACE (place == &panel ? "the panel" : "the picture");
        // The point is converted into window coordinates, since click sends points to the window's
        // peer.
        const auto at = window->getLocalPoint (place, pointOfItsOwn (*place).toFloat());

        click (*window, at, juce::ModifierKeys::leftButtonModifier);
        flushMessageLoop();
        EXPECT_EQ (juce::Component::getCurrentlyModalComponent(), nullptr) << "a left click opens nothing";

        click (*window, at, juce::ModifierKeys::rightButtonModifier);
        ASSERT_TRUE (runMessageLoopUntil ([] { return juce::Component::getCurrentlyModalComponent() != nullptr; }));
        auto* menu = juce::Component::getCurrentlyModalComponent();
        // At size 200, the menu's scale is the window's 2.0 times the desktop's global scale.
        EXPECT_FLOAT_EQ (menu->getDesktopScaleFactor(), 2.0f * juce::Desktop::getInstance().getGlobalScaleFactor());
        // True means a menu was open to dismiss. The loop is then flushed before the next place is
        // tried.
        EXPECT_TRUE (juce::PopupMenu::dismissAllActiveMenus());
        flushMessageLoop();
    }
}
