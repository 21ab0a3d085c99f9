#pragma once

#include "ProgramEnding.h"
#include "ScopedFlag.h"

namespace tarvex {

// One activation of Command1 at a time, and the program's ending during one.
//
// A click that arrives while an activation is under way (queued before a
// modal dialog opened) is dropped. A close request or the session's end
// during an activation cancels the open dialog: that dialog, and any asked
// for after it, throws ProgramEnding, so nothing more is asked or printed,
// and the window goes once the activation has ended. Outside an activation
// the window goes at once.
//
// Decisions only, without a toolkit: each window front end calls activate()
// for a click and endProgram() for a close request, and carries out what
// they return; its input dialog calls throwIfEnding() before it opens and
// after it closes. The gate closes no window and cancels no dialog itself.
class ActivationGate {
public:
    enum class AfterActivation {
        Dropped,     // another activation was under way: nothing happened
        Done,        // the window stays, ready for the next
        CloseWindow, // the program ended during it
    };
    enum class OnEnding {
        CloseWindow,      // no activation under way
        CancelOpenDialog, // the activation ends with its dialog; then the window goes
    };

    template <typename Activation>
    AfterActivation activate(Activation &&activation)
    {
        if (underWay_)
            return AfterActivation::Dropped;
        const ScopedFlag running(underWay_);
        try {
            activation();
        } catch (const ProgramEnding &) {
            // The program ended while a dialog was open: the activation ends
            // where it was.
        }
        return ending_ ? AfterActivation::CloseWindow : AfterActivation::Done;
    }

    // A close request or the session's end.
    OnEnding endProgram()
    {
        ending_ = true;
        return underWay_ ? OnEnding::CancelOpenDialog : OnEnding::CloseWindow;
    }

    bool ending() const { return ending_; }

    // For the input dialogs: nothing is asked once the program is ending,
    // and a dialog that the ending cancelled gives no answer.
    void throwIfEnding() const
    {
        if (ending_)
            throw ProgramEnding();
    }

private:
    bool underWay_ = false;
    bool ending_ = false;
};

} // namespace tarvex
