#pragma once

#include "ActivationGate.h"
#include "InputDialog.h"

#include <QInputDialog>
#include <QPointer>
#include <QString>

class QWidget;

namespace tarvex {

// The real input dialog: a QInputDialog over the form, modal, with the
// prompt's CRs turned into line breaks, an empty text field and the buttons
// "OK" and "Abbrechen". Cancel and Escape give the empty text. Once the
// gate says the program is ending, no dialog opens, and the one the ending
// cancelled gives no answer: both throw ProgramEnding.
class ModalInputDialog : public InputDialog {
public:
    ModalInputDialog(QWidget *owner, const ActivationGate &gate) : owner_(owner), gate_(gate) {}

    Text ask(const InputDialogRequest &request) override;

    // Closes the open dialog, if any, as Abbrechen would.
    void cancel();

    // The owner has moved home, as after a change of resolution: an open
    // dialog goes with it, centred on it, rather than stay where the old
    // screen had it, off the new one perhaps.
    void centreOnOwner();

private:
    QWidget *owner_;
    const ActivationGate &gate_;
    QPointer<QInputDialog> open_;
};

} // namespace tarvex
