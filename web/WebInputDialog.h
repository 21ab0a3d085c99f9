#pragma once

#include "InputDialog.h"

namespace tarvex {

// The modal input dialog on the page: the page's <dialog>, shown with
// showModal(). The click handler waits for the answer as it does on the
// desktop; underneath, the WebAssembly stack is suspended until the user
// has answered, and the page takes no other activation meanwhile. OK and
// Return give the typed text, Abbrechen and Escape the empty one.
class WebInputDialog : public InputDialog {
public:
    Text ask(const InputDialogRequest &request) override;
};

} // namespace tarvex
