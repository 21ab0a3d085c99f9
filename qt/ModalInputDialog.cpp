#include "ModalInputDialog.h"

#include "DialogFont.h"
#include "Form1Settings.h"
#include "FrameSyncedInputDialog.h"
#include "ProgramEnding.h"
#include "WaylandWindowStates.h"

#include <QApplication>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>

#include <algorithm>

namespace tarvex {
namespace {
constexpr int titleBarButtonsAllowance = 120; // icon and buttons beside the title
}


void ModalInputDialog::cancel()
{
    if (open_)
        open_->reject();
}

void ModalInputDialog::centreOnOwner()
{
    if (!open_ || !open_->isVisible())
        return;
    const QRect owner = owner_->frameGeometry();
    const QSize size = open_->frameGeometry().size();
    // A window's position is its frame's.
    open_->move(owner.center() - QPoint(size.width() / 2, size.height() / 2));
}

Text ModalInputDialog::ask(const InputDialogRequest &request)
{
    gate_.throwIfEnding();
    const QString title = QString::fromStdU16String(request.title);
    QPointer<QInputDialog> dialog = new FrameSyncedInputDialog(owner_);
    dialog->setObjectName(QStringLiteral("inputDialog"));
    dialog->setWindowModality(Qt::ApplicationModal);
    // Close only, as a dialog's title bar has: a modal dialog has no use for
    // a larger size, and minimized on its own it would leave the window
    // blocked behind it. Said explicitly, or X11 window managers offer every
    // button; Qt passes these on as the window's Motif hints, and its fixed
    // size (below) takes away resizing and maximizing.
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                           | Qt::WindowCloseButtonHint);
    dialog->setWindowTitle(title);
    dialog->setFont(DialogFont::proportional(QApplication::font()));
    dialog->setInputMode(QInputDialog::TextInput);
    dialog->setLabelText(QString::fromStdU16String(promptWithLineBreaks(request.prompt, u"\n")));
    dialog->setTextValue(QString::fromStdU16String(request.defaultAnswer.value_or(Text())));
    dialog->setOkButtonText(QStringLiteral("OK"));
    dialog->setCancelButtonText(QStringLiteral("Abbrechen"));
    // The prompt is our own plain text; never let a '<' turn it into markup.
    for (QLabel *label : dialog->findChildren<QLabel *>())
        label->setTextFormat(Qt::PlainText);
    if (auto *field = dialog->findChild<QLineEdit *>())
        field->setMaxLength(int(maximumAnswerLength));
    // Wide enough for the whole title, which is longer than the prompt.
    // Title bars are mostly set in bold, about a sixth wider than the dialog's
    // own font; measuring that font itself would load it on the first press.
    const int titleWidth =
        dialog->fontMetrics().horizontalAdvance(title) * 7 / 6 + titleBarButtonsAllowance;
    // Its size is fixed: nothing in it grows with a larger dialog. The
    // dialog's own layout would set its minimum and maximum anew on showing.
    if (QLayout *layout = dialog->layout())
        layout->setSizeConstraint(QLayout::SetNoConstraint);
    dialog->setFixedSize(std::max(dialog->sizeHint().width(), titleWidth), dialog->sizeHint().height());
    if (request.x && request.y) {
        // Twips, scaled as the window's own settings are.
        const int dpi = owner_->logicalDpiX();
        dialog->move(form1::pixels(*request.x, dpi), form1::pixels(*request.y, dpi));
    }

    if (WaylandWindowStates::needed()) {
        dialog->createWinId();
        new WaylandWindowStates(dialog, WaylandWindowStates::Role::Dialog);
    }

    open_ = dialog;
    const int result = dialog->exec();
    if (gate_.ending()) {
        delete dialog;
        throw ProgramEnding();
    }
    if (!dialog) // destroyed while open, as when the application quits
        return {};
    const Text answer = result == QDialog::Accepted ? dialog->textValue().toStdU16String() : Text();
    delete dialog;
    return answer;
}

} // namespace tarvex
