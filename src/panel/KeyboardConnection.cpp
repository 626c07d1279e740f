#include "panel/KeyboardConnection.h"

#include "panel/KeyboardProblem.h"

// Nothing is to be pressed to try again: the editor goes on looking by itself.
const juce::String KeyboardConnection::keyboardNotDetectedText =
    "The keyboard has not been detected. Please correct the problem and try again.\n\n"
    "To try again, check that the keyboard is plugged in with its USB cable, or plug it into another port. There is "
    "nothing to press: the editor watches the MIDI ports and finds the keyboard as soon as it answers. To try the editor "
    "without the keyboard, start the demo, vorlo-control-center-demo: it plays a simulated keyboard.";
const juce::String KeyboardConnection::readBackStalledText =
    "Reading the keyboard's settings did not finish: the keyboard stopped answering. The settings that were not read are "
    "shown greyed, and \"Send to Keyboard\" leaves the keyboard's own values for them alone.";
const juce::String KeyboardConnection::readBackCutOffText =
    "Reading the keyboard's settings did not finish: the keyboard was unplugged. The settings that were not read are "
    "shown greyed, and \"Send to Keyboard\" leaves the keyboard's own values for them alone.";
const juce::String KeyboardConnection::keyboardConnectedTitle = "Keyboard Connected";
const juce::String KeyboardConnection::readOverEditsText =
    "The keyboard is connected. The editor holds changes that were neither sent to the keyboard nor saved to a file.\n\n"
    "Read the keyboard's settings and drop these changes, or keep the editor's values to send them later?";
const juce::StringArray KeyboardConnection::readOverEditsButtons { "Keep the Editor's Values", "Read the Keyboard" };

KeyboardConnection::KeyboardConnection (OrvaneManager49& managerToUse, EditHistory& historyToEnd, Dialogs& dialogsToUse, View& viewToUse)
    : manager (managerToUse), history (historyToEnd), view (viewToUse), dialogs (dialogsToUse, [this] { triggerAsyncUpdate(); }),
      portWatch (manager.getPorts())
{
}

KeyboardConnection::~KeyboardConnection()
{
    stopTimer();
    cancelPendingUpdate();
}

void KeyboardConnection::keyboardEvent (int event)
{
    switch (event)
    {
        case eventDetected: handle (Event::keyboardIdentified); break;
        case eventDetectionEnded: handle (Event::searchEnded); break;
        case eventReadBackEnded: handle (Event::readBackEnded); break;
        default: break;
    }
}

//==============================================================================
// Every transition of the connection.
void KeyboardConnection::handle (Event event)
{
    switch (event)
    {
        case Event::searchRequested:
            if (state == State::idle)
            {
                search (State::firstSearch);
                startTimer (pollIntervalMs);
            }
            break;

        case Event::keyboardIdentified:
            // The update decides what follows it, from the keyboard as it is then.
            if (state == State::idle || state == State::transferring)
                break;

            if (! manager.isVorloDetected())
            {
                // Another model of the family is only named: its settings are
                // not the Vorlo's and are left unread.
                manager.stopReadBack();
                enter (State::connected);
            }
            // A question up or due is joined: its answer applies to the
            // keyboard as it is when answered. The keyboard being read,
            // answering another probe, is read on.
            else if (state != State::askingToRead && ! (state == State::readingBack && isKeyboardBeingRead()))
            {
                readBackOrAsk();
            }
            break;

        case Event::searchEnded:
            manager.setDetectionFinished (true);
            // Only the editor's first search tells the user that no keyboard
            // was found. The others end quietly: the revision box says what
            // is there, and the editor keeps watching. A search may also end
            // while the firmware update still asks its questions: what
            // follows the update starts from there.
            if (state == State::transferring)
            {
                if (stateBeforeTransfer == State::firstSearch)
                    noticeDue = Notice::keyboardNotFound;
                if (isSearch (stateBeforeTransfer))
                    stateBeforeTransfer = State::notFound;
            }
            else if (isSearch (state))
            {
                if (state == State::firstSearch)
                    noticeDue = Notice::keyboardNotFound;
                enter (State::notFound);
            }
            break;

        case Event::readBackEnded:
            // A chain started again since is not over.
            if (state == State::readingBack && ! manager.isReadingBack())
                enter (State::connected);
            break;

        case Event::readBackStalled:
            if (state == State::readingBack)
            {
                noticeDue = Notice::readBackStalled;
                enter (State::connected);
            }
            break;

        case Event::portsPolled:
        {
            const auto outputs = portWatch.readOutputs();
            const bool keyboardListed = portWatch.areListed (outputs, manager.getInputPortName(), manager.getOutputPortName());

            switch (state)
            {
                case State::readingBack:
                case State::askingToRead:
                case State::connected:
                    if (manager.isKeyboardUnplugged() || ! keyboardListed)
                        leaveForUnplugged();
                    else
                        portWatch.take (outputs);
                    break;

                case State::notFound:
                case State::unplugged:
                    // Right after a detection the manager still listens for a
                    // while and starts no other search: that comes at a later poll.
                    if (manager.isProbing())
                        break;
                    // A keyboard that only stopped taking messages is still
                    // listed: it may have been pulled and plugged back between polls.
                    if (portWatch.hasNewOutput (outputs) || (state == State::unplugged && keyboardListed))
                        search (State::searching);
                    else
                        portWatch.take (outputs);
                    break;

                // Outputs that come during a search or a transfer count as
                // new once it is over.
                case State::idle:
                case State::firstSearch:
                case State::searching:
                case State::transferring: break;
            }
            break;
        }

        case Event::readChosen:
        case Event::keepChosen:
            // The keyboard may have left, or another come, while the question was up.
            if (state != State::askingToRead)
                break;
            if (! manager.isKeyboardConnected())
                leaveForUnplugged();
            else if (event == Event::readChosen)
                startReadBack();
            else
            {
                enter (State::connected);
                view.showEditorsCopy();
            }
            break;

        case Event::transferStarted:
            stateBeforeTransfer = state;
            manager.stopReadBack();
            enter (State::transferring);
            break;

        case Event::transferEnded:
        case Event::transferAbandoned:
            if (state == State::transferring)
                afterTransfer (event == Event::transferEnded);
            break;
    }
}

void KeyboardConnection::enter (State newState)
{
    const auto left = std::exchange (state, newState);
    if (onTransition)
        onTransition (left, newState);
    applyInputNeeds();
    view.connectionChanged();
    // However a read-back ended, the copy it filled is what the keyboard
    // holds, as far as the editor knows, and what the boxes show.
    if (left == State::readingBack && newState != State::readingBack)
    {
        manager.getBaselines().keyboardHoldsCopy();
        view.showEditorsCopy();
    }
    // A question or an alert may have fallen due.
    triggerAsyncUpdate();
}

void KeyboardConnection::search (State searchState, const juce::StringArray& leftOut)
{
    // Outputs that appear from now on are new, and so are those left out.
    portWatch.take (portWatch.readOutputs(), leftOut);
    manager.startDetection();
    enter (searchState);

    // With no MIDI output at all there is nothing to probe and the search
    // ends before it began.
    if (! manager.isProbing())
        handle (Event::searchEnded);
}

void KeyboardConnection::readBackOrAsk()
{
    // Reading the keyboard would overwrite changes neither sent nor saved.
    if (manager.getBaselines().hasUnsavedChanges())
    {
        manager.stopReadBack();
        enter (State::askingToRead);
    }
    else
        startReadBack();
}

void KeyboardConnection::startReadBack()
{
    inputBeingRead = manager.getInputPortName();
    deviceBeingRead = manager.getDeviceCode();
    // The copy the history's steps were taken on is being replaced: no undo
    // may bring back values older than what the keyboard now reports. The
    // keyboard's input is held open before the first request leaves.
    history.clear();
    enter (State::readingBack);
    manager.startReadBack();
}

bool KeyboardConnection::isSearch (State s) { return s == State::firstSearch || s == State::searching; }

bool KeyboardConnection::isKeyboardBeingRead() const
{
    return manager.getInputPortName() == inputBeingRead && manager.getDeviceCode() == deviceBeingRead;
}

void KeyboardConnection::leaveForUnplugged()
{
    // What was not read stays greyed, and the revision box says what
    // happened. A read-back cut short is told, as one that stalled.
    if (state == State::readingBack)
        noticeDue = Notice::readBackCutOff;
    manager.markKeyboardUnplugged();
    manager.stopReadBack();
    enter (State::unplugged);
}

void KeyboardConnection::afterTransfer (bool portsWereTaken)
{
    // The keyboard restarts from its boot loader as a new device, maybe
    // only after the search that follows the transfer has looked: its ports
    // count as new whenever they appear.
    const juce::StringArray keyboardOutput { manager.getOutputPortName() };
    if (manager.isProbing())
    {
        portWatch.take (portWatch.readOutputs(), keyboardOutput);
        // A first search that the update only interrupted is still the first.
        enter (! portsWereTaken && stateBeforeTransfer == State::firstSearch ? State::firstSearch : State::searching);
        return;
    }

    // The update went no further than its questions: the keyboard is as it was, if still there.
    const bool keyboardThere = manager.isKeyboardConnected();
    switch (stateBeforeTransfer)
    {
        case State::connected: keyboardThere ? enter (State::connected) : leaveForUnplugged(); break;
        case State::askingToRead: keyboardThere ? enter (State::askingToRead) : leaveForUnplugged(); break;
        case State::readingBack:
            if (keyboardThere && manager.isVorloDetected())
                startReadBack();
            else
                leaveForUnplugged();
            break;
        case State::idle:
        case State::firstSearch:
        case State::searching:
        case State::notFound:
        case State::unplugged:
        case State::transferring: search (State::searching, keyboardOutput); break;
    }
}

//==============================================================================
void KeyboardConnection::poll()
{
    // Only the keyboard's replies show that it still answers: a request left
    // unanswered goes again, and after the last try the read is given up on.
    if (state == State::readingBack && manager.abandonReadBackIfStalled())
        handle (Event::readBackStalled);
    handle (Event::portsPolled);
}

void KeyboardConnection::setTouchesWanted (bool wanted)
{
    touchesWanted = wanted;
    applyInputNeeds();
}

bool KeyboardConnection::isListeningForTouches() const
{
    // Another model's moves would be matched against assignments not its own.
    // Finding a control selects it and writes nothing, so it may go on while
    // the keyboard is read.
    return touchesWanted && (state == State::connected || state == State::readingBack) && manager.isVorloDetected();
}

void KeyboardConnection::applyInputNeeds() { manager.keepKeyboardInputOpen (state == State::readingBack || isListeningForTouches()); }

//==============================================================================
void KeyboardConnection::handleAsyncUpdate()
{
    // Not over another of the editor's dialogs: this runs again when the last one closes.
    if (dialogs.anyOpen() || questionUp)
        return;

    if (state == State::askingToRead)
    {
        askBeforeReading();
        return;
    }

    const auto notice = std::exchange (noticeDue, Notice::none);
    if (notice == Notice::none || ! isStillTrue (notice))
        return;

    if (notice == Notice::keyboardNotFound)
        dialogs.showMessage (juce::MessageBoxIconType::InfoIcon, KeyboardProblem::title, keyboardNotDetectedText);
    else
        dialogs.showMessage (juce::MessageBoxIconType::WarningIcon, KeyboardProblem::title,
                             notice == Notice::readBackStalled ? readBackStalledText : readBackCutOffText);
}

void KeyboardConnection::askBeforeReading()
{
    // The edits may have been sent or saved meanwhile: then there is nothing
    // to ask, and the keyboard is read as after any detection.
    if (! manager.getBaselines().hasUnsavedChanges())
    {
        handle (Event::readChosen);
        return;
    }

    const juce::WeakReference<KeyboardConnection> alive (this);
    questionUp = true;
    const int choice =
        dialogs.askChoice (juce::MessageBoxIconType::QuestionIcon, keyboardConnectedTitle, readOverEditsText, readOverEditsButtons);
    if (alive == nullptr)
        return;
    questionUp = false;
    handle (choice == readTheKeyboard ? Event::readChosen : Event::keepChosen);
}

bool KeyboardConnection::isStillTrue (Notice notice) const
{
    switch (notice)
    {
        case Notice::keyboardNotFound: return ! manager.isKeyboardDetected();
        // Not once the keyboard was read again, nor while it is being read.
        case Notice::readBackStalled:
        case Notice::readBackCutOff: return ! manager.isReadingBack() && ! manager.getReadBack().hasCompleted();
        case Notice::none: break;
    }
    return false;
}

juce::String KeyboardConnection::describe (State state)
{
    switch (state)
    {
        case State::idle: return "idle";
        case State::firstSearch: return "first search";
        case State::searching: return "searching";
        case State::readingBack: return "reading back";
        case State::askingToRead: return "asking to read";
        case State::connected: return "connected";
        case State::notFound: return "not found";
        case State::unplugged: return "unplugged";
        case State::transferring: return "transferring";
    }
    return {};
}
