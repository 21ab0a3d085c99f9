#pragma once

#include "InputDialog.h"

namespace tarvex {

// The modal input dialog on the page: the page's <dialog>, shown with
// showModal(). The core cannot wait for the page, so an activation runs
// until it comes to a question that the user has not answered yet; there
// this dialog hands the question to the page and throws AnswerAwaited.
// Once the user has answered, the activation runs again from its start, and
// the dialog gives the answers of this activation in the order they were
// given. The page takes no other activation meanwhile. OK and Return give
// the typed text, Abbrechen and Escape the empty one.
class WebInputDialog : public InputDialog {
public:
    Text ask(const InputDialogRequest &request) override;

    // A run of the activation starts: its first question is the first one
    // answered.
    void startRun() noexcept { asked_ = 0; }

private:
    int asked_ = 0; // questions asked in this run
};

} // namespace tarvex
