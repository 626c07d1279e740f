#pragma once

#include "link/OrvaneManager49.h"
#include "link/PortWatch.h"
#include "panel/EditHistory.h"
#include "panel/TrackedDialogs.h"

// The editor's connection to the keyboard, in one place: searching for it,
// reading its settings, asking before reading over edits not kept, following
// it as it is unplugged and plugged back, handing its ports to a firmware
// transfer, and listening for the controls it reports moving. It decides
// when the alert that no keyboard was found and the question before reading
// may come up (never over another of the editor's dialogs, which it counts),
// which of the keyboard's inputs stay open, and where the edit history ends.
//
// Everything here runs on the message thread, moved by the manager's events
// (which reach the message thread in the order things happened), by the poll
// of the port lists, and by what the user does. Every change of state goes
// through handle(), whose one switch is the whole of the transitions.
class KeyboardConnection : private juce::Timer, private juce::AsyncUpdater
{
public:
    enum class State
    {
        idle,         // the search has not started
        firstSearch,  // the editor's first search: without a keyboard, the user is told
        searching,    // a later search, after new ports, a replug or a firmware transfer: ends quietly
        readingBack,  // a Vorlo was found and its settings are being read
        askingToRead, // a Vorlo was found while the editor holds edits not kept: the question is due or up
        connected,    // a keyboard is there: a Vorlo read, or its reading declined; another model only named
        notFound,     // a search ended without a keyboard
        unplugged,    // the keyboard's ports vanished, or a message to it did not leave
        transferring  // the firmware update holds the ports
    };

    enum class Event
    {
        searchRequested,    // the window is up: the first search may start
        keyboardIdentified, // the manager recorded a keyboard's identity reply
        searchEnded,        // a search ended without a keyboard
        readBackEnded,      // the read-back read every setting
        readBackStalled,    // the keyboard stopped answering the read-back: it was given up on
        portsPolled,        // the port lists were read
        readChosen,         // the question's answer: read the keyboard over the edits
        keepChosen,         // the question's answer: keep the editor's values
        transferStarted,    // the user started the firmware update
        transferEnded,      // the firmware update is over: the boot loader had the ports
        transferAbandoned   // the firmware update ended before the boot loader had the ports
    };

    // What the panel does as the connection changes.
    class View
    {
    public:
        virtual ~View() = default;
        // The state changed: the revision box and whether the boxes take choices.
        virtual void connectionChanged() = 0;
        // The editor's copy was replaced or kept: every box shows it again.
        virtual void showEditorsCopy() = 0;
    };

    KeyboardConnection (OrvaneManager49& manager, EditHistory& history, Dialogs& dialogs, View& view);
    ~KeyboardConnection() override;

    // Every dialog of the editor goes through these, so that it counts as open.
    TrackedDialogs& getDialogs() noexcept { return dialogs; }

    // The manager's events, on the message thread.
    void keyboardEvent (int event);

    // One step of the machine.
    void handle (Event event);

    // One look at the port lists, and at a read-back waiting on the
    // keyboard: what the timer does every pollIntervalMs.
    void poll();

    State getState() const noexcept { return state; }
    static juce::String describe (State state);

    // Told of every state entered, with the one left: for the application,
    // which gives memory back once the connection rests, or for a test.
    std::function<void (State from, State to)> onTransition;

    // Choices in the boxes, "Default Values", Load, undo and redo change the
    // editor's copy, which a read-back is filling: they wait until it is over.
    bool mayEditCopy() const noexcept { return state != State::readingBack; }

    // Whether the window is the active one: only then is the keyboard's input
    // kept open to hear the controls it reports moving, so that other
    // programs have the keyboard as soon as the user leaves the editor.
    void setTouchesWanted (bool wanted);
    // Touches are heard and may select: a Vorlo is there and the window active.
    bool isListeningForTouches() const;

    static constexpr int pollIntervalMs = 1000;

    // What the user is told.
    static const juce::String keyboardNotDetectedText;
    static const juce::String readBackStalledText;
    static const juce::String readBackCutOffText;
    static const juce::String keyboardConnectedTitle;
    static const juce::String readOverEditsText;
    static const juce::StringArray readOverEditsButtons;
    static constexpr int keepTheEditorsValues = 0, readTheKeyboard = 1;

private:
    // The alerts that wait until no dialog is open, and show only if still true then.
    enum class Notice
    {
        none,
        keyboardNotFound,
        readBackStalled,
        readBackCutOff
    };

    void enter (State newState);
    void search (State searchState, const juce::StringArray& leftOut = {});
    void readBackOrAsk();
    void startReadBack();
    void afterTransfer (bool portsWereTaken);
    void leaveForUnplugged();
    bool isKeyboardBeingRead() const;
    static bool isSearch (State state);
    void applyInputNeeds();

    // The question and the alerts come up from here, on a later turn of the
    // message loop and never from inside an event, nor over another dialog.
    void handleAsyncUpdate() override;
    void askBeforeReading();
    bool isStillTrue (Notice notice) const;

    void timerCallback() override { poll(); }

    OrvaneManager49& manager;
    EditHistory& history;
    View& view;
    TrackedDialogs dialogs;
    PortWatch portWatch;

    State state = State::idle;
    State stateBeforeTransfer = State::idle;
    Notice noticeDue = Notice::none;
    bool questionUp = false;
    bool touchesWanted = false;
    // The keyboard a read-back under way reads: the same one identifying
    // itself again does not restart it.
    juce::String inputBeingRead;
    int deviceBeingRead = 0;

    JUCE_DECLARE_WEAK_REFERENCEABLE (KeyboardConnection)
    JUCE_DECLARE_NON_COPYABLE (KeyboardConnection)
};
