/*
 * Tests the pad calibration page against the simulated keyboard that PadCalibrationRig provides.
 * The page reads eight gains when it is built, shows them on sliders and writes them back on
 * Apply. Each test sets the keyboard's gains or makes it silent, connects, and opens the page. It
 * then checks slider values, the gains the page holds, the unread and applied notices, the bytes
 * sent and any dialogs. Other tests cover reads that fall short: a silent keyboard, a reported 0
 * the slider cannot show, and stray traffic. They fix how each case is shown and what Apply then
 * writes, and one test lays out the longest notice in the editor's look and feel to prove it fits.
 */
#include "calibration/PadCalibComponent.h"
#include "pickers/QLookAndFeel.h"
#include "support/PadCalibrationRig.h"

#include <gmock/gmock.h>

using ::testing::HasSubstr;

class PadCalibPage : public PadCalibrationRig
{
protected:
    // Builds the page, which reads the gains, and lets the sliders report back.
    std::unique_ptr<PadCalibComponent> openPage()
    {
        // The page gets the manager as a raw pointer, so each test keeps the page local to its
        // body, inside the rig's lifetime.
        auto page = std::make_unique<PadCalibComponent> (manager.get(), dialogs);
        flushMessageLoop();
        return page;
    }

    // Formats the current value the way the slider displays it, for example 100 as 100/64.
    static juce::String shownText (juce::Slider& slider) { return slider.getTextFromValue (slider.getValue()); }
};

TEST_F (PadCalibPage, OpeningReadsTheKeyboardsGainsIntoTheSliders)
{
    const std::array<int, 8> onKeyboard { 100, 64, 1, 127, 90, 64, 33, 50 };
    setGains (onKeyboard);
    connect (Clock::system());

    const auto page = openPage();

    for (int pad = 0; pad < 8; ++pad)
    {
        // Slider and page gain agree here because no gain is below the slider's lowest value; the
        // zero case below is where they part.
        EXPECT_EQ (page->getSlider (pad).getValue(), onKeyboard[(size_t) pad]) << "pad " << pad + 1;
        EXPECT_EQ (page->getGain (pad), onKeyboard[(size_t) pad]) << "pad " << pad + 1;
    }
    EXPECT_EQ (shownText (page->getSlider (0)), "100/64");
    EXPECT_EQ (page->getPadLabel (7).getText(), "Pad #8");
    EXPECT_FALSE (page->getUnreadNotice().isVisible());
    EXPECT_TRUE (dialogs.getShown().empty());

    // Eight requests, pad by pad, and nothing written.
    std::vector<juce::MidiMessage> requests;
    // Builds the expected reads: the pad index is added to the second argument, from 0x70 for pad
    // 1 to 0x77 for pad 8. Taking everything sent from index 0 means any write would show up as an
    // extra message.
    for (int pad = 0; pad < 8; ++pad)
        requests.push_back (OrvaneMidiMessage49::createRequest (0x34, 0x70 + pad, 0x40));
    EXPECT_EQ (bytesOfAll (sentToKeyboardAfter (0)), bytesOfAll (requests));
}

TEST_F (PadCalibPage, ASilentKeyboardGivesEveryPadSixtyFourAndTheNoticeSaysTheGainsWereNotRead)
{
    connect();
    keyboard.setSilent (true);
    // start is read from the rig's clock before the page opens, so the difference measures only
    // the time the page spent reading.
    const auto start = clock.getMillisecondCounterHiRes();

    const auto page = openPage();

    // The first pad asked three times, a second each, on the driven clock;
    // the others are not waited on.
    EXPECT_NEAR (clock.getMillisecondCounterHiRes() - start, (1 + OrvaneManager49::queryResends) * OrvaneManager49::queryTimeoutMs,
                 100.0);
    for (int pad = 0; pad < 8; ++pad)
        EXPECT_EQ (shownText (page->getSlider (pad)), "64/64") << "pad " << pad + 1;
    EXPECT_TRUE (page->getUnreadNotice().isVisible());
    EXPECT_EQ (page->getUnreadNotice().getText(),
               "The keyboard gave none of the pad gains: every pad shows the default, 64/64."
               " Apply and OK leave their gains on the keyboard as they are, unless you move their sliders.");
    EXPECT_TRUE (dialogs.getShown().empty());
}

TEST_F (PadCalibPage, ApplySendsEightGainsThenOneStoreAndTheKeyboardKeepsWhatTheSlidersShow)
{
    connect (Clock::system());
    const auto page = openPage();
    // before counts the messages already sent while reading, so only Apply's messages are
    // compared.
    const auto before = sentToKeyboard().size();

    page->getSlider (2).setValue (101, juce::sendNotificationSync);
    page->getSlider (7).setValue (12, juce::sendNotificationSync);
    page->getApplyButton().triggerClick();
    flushMessageLoop();
    ASSERT_TRUE (ports.waitUntilIdle());

    // Pads 1 and 8 start at the rig's 80 and 50. Pad 8 was moved to 12 and pad 3 to 101, and the
    // rest keep 64.
    const std::array<int, 8> shown { 80, 64, 101, 64, 64, 64, 64, 12 };
    // Expected: the eight writes in pad order, followed by the store.
    EXPECT_EQ (bytesOfAll (sentToKeyboardAfter (before)), bytesOfAll (applyMessages (shown)));
    EXPECT_EQ (storedGains(), shown);
    EXPECT_TRUE (dialogs.getShown().empty());
    // As Send does, Apply says where the gains went.
    EXPECT_TRUE (page->getAppliedNotice().isVisible());
    EXPECT_EQ (page->getAppliedNotice().getText(), "Stored in the keyboard's pad-gain memory");
}

TEST_F (PadCalibPage, AReportedGainOfZeroStaysUntilItsSliderMoves)
{
    setGains ({ 0, 64, 64, 64, 64, 64, 64, 64 });
    connect (Clock::system());
    const auto page = openPage();

    // The slider cannot show 0, but the gain is the keyboard's.
    EXPECT_EQ (page->getSlider (0).getValue(), 1.0);
    EXPECT_EQ (page->getGain (0), 0);

    const auto before = sentToKeyboard().size();
    page->getApplyButton().triggerClick();
    flushMessageLoop();
    ASSERT_TRUE (ports.waitUntilIdle());
    // front() is pad 1's write, the first of Apply's messages, and it carries the 0 rather than
    // the slider's 1.
    EXPECT_TRUE (sameBytes (sentToKeyboardAfter (before).front(), OrvaneMidiMessage49::createValue (0x34, 0x70, 0, 0x40)));

    // Once the slider moves, the page takes the slider's value as the gain.
    page->getSlider (0).setValue (5, juce::sendNotificationSync);
    EXPECT_EQ (page->getGain (0), 5);
}

TEST_F (PadCalibPage, AStrayNoteWhileReadingDoesNotTurnThatPadsGainIntoSixtyFour)
{
    connect (Clock::system());
    // Replies arrive 40 ms late, so the note at 5 ms and the controller at 10 ms reach the editor
    // input before pad 1's reply.
    keyboard.setReplyLatencyMs (40.0);

    // A pad struck and a knob turned while the page waits for pad 1's gain.
    ports.sendToInput (keyboard.getEditorInput(), juce::MidiMessage::noteOn (10, 36, (juce::uint8) 90), 5.0);
    ports.sendToInput (keyboard.getEditorInput(), juce::MidiMessage::controllerEvent (1, 7, 3), 10.0);

    const auto page = openPage();

    // 80 and 50 are the rig's starting gains for pads 1 and 8, read correctly despite the stray
    // messages.
    EXPECT_EQ (page->getGain (0), 80);
    EXPECT_EQ (page->getGain (7), 50);
    EXPECT_FALSE (page->getUnreadNotice().isVisible());
}

TEST_F (PadCalibPage, DefaultPutsSixtyFourEverywhereAndSendsNothing)
{
    connect (Clock::system());
    const auto page = openPage();
    const auto before = sentToKeyboard().size();

    // Default changes only the gains the page holds; the size check below shows nothing goes out
    // until Apply.
    page->getDefaultButton().triggerClick();
    flushMessageLoop();

    for (int pad = 0; pad < 8; ++pad)
        EXPECT_EQ (page->getGain (pad), 64) << "pad " << pad + 1;
    ASSERT_TRUE (ports.waitUntilIdle());
    EXPECT_EQ (sentToKeyboard().size(), before);
}

TEST_F (PadCalibPage, UnreadPadsKeepTheirGainsOnTheKeyboardUntilTheUserMovesThemOrPressesDefault)
{
    setGains ({ 80, 64, 64, 64, 64, 64, 64, 50 });
    connect();
    keyboard.setSilent (true);
    const auto page = openPage();
    // The keyboard is silent only while the page reads, so the Apply that follows reaches it.
    keyboard.setSilent (false);

    page->getSlider (2).setValue (90, juce::sendNotificationSync);
    // Pad 3 was set by the user, so it drops out of the list of unread pads.
    EXPECT_THAT (page->getUnreadNotice().getText().toStdString(), HasSubstr ("pads 1, 2, 4, 5, 6, 7 and 8"));
    ASSERT_TRUE (page->applyGains());
    ASSERT_TRUE (ports.waitUntilIdle());
    // Unread pads 1 and 8 keep their 80 and 50 on the keyboard; only pad 3's 90 is stored.
    EXPECT_EQ (storedGains(), (std::array<int, 8> { 80, 64, 90, 64, 64, 64, 64, 50 }));

    // Default counts as a choice for every pad: the notice goes, and Apply then stores 64 for all
    // eight.
    page->getDefaultButton().triggerClick();
    flushMessageLoop();
    EXPECT_FALSE (page->getUnreadNotice().isVisible());
    ASSERT_TRUE (page->applyGains());
    ASSERT_TRUE (ports.waitUntilIdle());
    EXPECT_EQ (storedGains(), (std::array<int, 8> { 64, 64, 64, 64, 64, 64, 64, 64 }));
}

TEST_F (PadCalibPage, TheLongestUnreadNoticeIsReadInFullInTheEditorsTypeface)
{
    QLookAndFeel lookAndFeel;
    // The editor's look and feel is made the default and the typeface cache is cleared, so the
    // label's font comes from QLookAndFeel.
    juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);
    juce::Typeface::clearTypefaceCache();
    connect();
    keyboard.setSilent (true);
    {
        const auto page = openPage();
        page->getSlider (2).setValue (90, juce::sendNotificationSync); // seven pads left unread

        // Laid out as the label does, in its lines and at full width: any
        // text that does not fit would be cut short with an ellipsis.
        const auto& notice = page->getUnreadNotice();
        // The text is justified into the label's area minus its border, from the top-left. Its
        // bounding box, whitespace included, must be no taller than that area.
        const auto area = notice.getBorderSize().subtractedFrom (notice.getLocalBounds());
        juce::GlyphArrangement laidOut;
        laidOut.addJustifiedText (notice.getFont(), notice.getText(), 0.0f, 0.0f, (float) area.getWidth(), juce::Justification::topLeft);
        EXPECT_LE (laidOut.getBoundingBox (0, -1, true).getHeight(), (float) area.getHeight()) << notice.getText();
    }
    // Resetting to nullptr and clearing the cache again keeps this look and feel out of later
    // tests.
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    juce::Typeface::clearTypefaceCache();
}

TEST_F (PadCalibPage, ApplyWithTheKeyboardUnpluggedSaysSoAndKeepsTheUsersGains)
{
    connect (Clock::system());
    const auto page = openPage();
    page->getSlider (3).setValue (99, juce::sendNotificationSync);
    // The slider moves before the keyboard is unplugged, so the test can show that a failed Apply
    // keeps the user's 99.
    keyboard.unplug();

    page->getApplyButton().triggerClick();
    flushMessageLoop();

    // A failed send shows exactly one dialog, and both the gain and the slider keep the user's
    // value.
    ASSERT_EQ (dialogs.getShown().size(), 1u);
    EXPECT_EQ (dialogs.getShown()[0].title, "Keyboard Problem");
    EXPECT_THAT (dialogs.getShown()[0].text.toStdString(), HasSubstr ("could not be sent to the keyboard, so they were not stored"));
    EXPECT_EQ (page->getGain (3), 99);
    EXPECT_EQ (page->getSlider (3).getValue(), 99.0);
    EXPECT_FALSE (page->getAppliedNotice().isVisible()) << "nothing was stored";
}
