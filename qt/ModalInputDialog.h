#pragma once

#include "InputDialog.h"

#include <QInputDialog>
#include <QPointer>
#include <QString>

class QWidget;

namespace tarvex {

// The real input dialog: a QInputDialog over the form, modal, with the
// prompt's CRs turned into line breaks, an empty text field and the buttons
// "OK" and "Abbrechen". Cancel and Escape give the empty text.
class ModalInputDialog : public InputDialog {
public:
    explicit ModalInputDialog(QWidget *owner) : owner_(owner) {}

    Text ask(const InputDialogRequest &request) override;

    // The program is ending: the open dialog is cancelled, and it and every
    // later ask() throw ProgramEnding.
    void endForProgramEnding();
    bool programEnding() const { return programEnding_; }

    // The owner has moved home, as after a change of resolution: an open
    // dialog goes with it, centred on it, rather than stay where the old
    // screen had it, off the new one perhaps.
    void centreOnOwner();

    // The prompt as the dialog shows it: each CR starts a new line.
    static QString displayedPrompt(const QString &prompt);

private:
    QWidget *owner_;
    QPointer<QInputDialog> open_;
    bool programEnding_ = false;
};

} // namespace tarvex
