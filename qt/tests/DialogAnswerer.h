#pragma once

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <optional>

namespace tarvex::testing {

// Answers the modal input dialogs an activation opens, in order. As each
// dialog is shown, a zero-interval single shot is queued, as Qt's own
// QInputDialog test does; it fires inside the dialog's own event loop, finds
// the dialog, records what it shows, types the scripted answer and confirms
// it, or presses Escape where the script says to cancel. A dialog nobody
// expected is recorded and cancelled, so a wrong test fails instead of
// hanging.
class DialogAnswerer : public QObject {
public:
    struct Seen {
        QString objectName;
        QString title;
        QString label;
        QString initialText;
        QStringList buttons;
        bool modal = false;
        QWidget *parent = nullptr;
        Qt::WindowFlags flags;
        QSize size, minimumSize, maximumSize;
    };

    DialogAnswerer() { qApp->installEventFilter(this); }

    // An answer to type and confirm; nullopt presses Escape.
    QList<std::optional<QString>> answers;
    // Paste the answers from the clipboard instead of typing them.
    bool paste = false;
    QList<Seen> seen;
    int unexpected = 0;
    // Runs while a dialog is open, before it is answered.
    std::function<void(QInputDialog *)> whileOpen;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<QInputDialog *>(watched))
            QTimer::singleShot(0, this, &DialogAnswerer::answerOpenDialog);
        return false;
    }

private:
    void answerOpenDialog()
    {
        auto *dialog = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible() || dialog == lastAnswered_)
            return;
        lastAnswered_ = dialog;

        Seen record{dialog->objectName(), dialog->windowTitle(), dialog->labelText(), dialog->textValue(), {},
                    dialog->isModal(), dialog->parentWidget(), dialog->windowFlags(), dialog->size(),
                    dialog->minimumSize(), dialog->maximumSize()};
        for (const QPushButton *button : dialog->findChildren<QPushButton *>())
            record.buttons << button->text();
        seen << record;
        if (whileOpen)
            whileOpen(dialog);

        auto *field = dialog->findChild<QLineEdit *>();
        if (answers.isEmpty()) {
            ++unexpected;
            QTest::keyClick(field, Qt::Key_Escape);
            return;
        }
        const std::optional<QString> answer = answers.takeFirst();
        if (!answer) {
            QTest::keyClick(field, Qt::Key_Escape);
            return;
        }
        if (paste) {
            QGuiApplication::clipboard()->setText(*answer);
            QTest::keySequence(field, QKeySequence::Paste);
        } else {
            QTest::keyClicks(field, *answer);
        }
        QTest::keyClick(field, Qt::Key_Return);
    }

    QPointer<QInputDialog> lastAnswered_;
};

} // namespace tarvex::testing
