#pragma once

#include "ActivationGate.h"
#include "InputDialog.h"

#include <windows.h>

namespace tarvex {

// The input dialog on Windows: a modal dialog owned by the form, with the
// title, the prompt (a new line at each CR), an empty single-line field that
// has the focus and takes up to 32,767 characters, "OK" as the default
// button and "Abbrechen" (Escape and the close box cancel too). It opens
// centred on the form. OK gives the typed text, cancel the empty text.
// A held Return or Escape answers it once, not once per key repeat. Its
// prompt is drawn in the button-text colour on the button face, the pair
// that every colour scheme, high contrast included, keeps apart. Once the
// gate says the program is ending, no dialog opens, and the one the ending
// cancelled gives no answer: both throw ProgramEnding.
class Win32InputDialog : public InputDialog {
public:
    Win32InputDialog(HINSTANCE instance, HWND owner, const ActivationGate &gate)
        : instance_(instance), owner_(owner), gate_(gate)
    {
    }

    Text ask(const InputDialogRequest &request) override;

    // Closes the open dialog, if any, as Abbrechen would.
    void cancel();

private:
    static INT_PTR CALLBACK dialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    static void dropKeyRepeatsIn(HWND control);
    static LRESULT CALLBACK dropKeyRepeats(HWND control, UINT message, WPARAM wParam, LPARAM lParam);

    HINSTANCE instance_;
    HWND owner_;
    const ActivationGate &gate_;
    HWND open_ = nullptr;
};

} // namespace tarvex
