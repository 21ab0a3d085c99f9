// The window and its dialogs as a native Wayland client under a compositor
// that holds clients to xdg-shell (Weston): the boxes of the title bar that
// Qt draws there ask to maximize or minimize, whatever the window's hints
// say. Each box is pressed here as that title bar presses it, through the
// window's state. A client that answers a maximized configure with a size
// of its own loses its connection, and the test with it.
#include "ExpectedQtTexts.h"
#include "Form1.h"
#include "PrintCanvas.h"

#include <QInputDialog>
#include <QPushButton>
#include <QTest>
#include <QWindow>

using namespace tarvex;

namespace {
const QStringList idealResult = tarvex::testing::shown::lines(expected::ideal);
using tarvex::testing::shown::heightPrompt;
using tarvex::testing::shown::weightPrompt;

// Answers the dialog that asks for `asked` once it is open, from inside its
// own event loop. Not typed: a headless compositor has no keyboard, and
// Qt's input method support then fails on simulated keys.
void answerOnceAsked(QObject *context, const QString &asked, const QString &answer)
{
    QTimer::singleShot(10, context, [=] {
        auto *dialog = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
        if (!dialog || dialog->labelText() != asked) {
            answerOnceAsked(context, asked, answer);
            return;
        }
        dialog->setTextValue(answer);
        dialog->accept();
    });
}

// The state and size a box leaves behind once the compositor has answered.
bool backAsItWas(const QWidget *window, QSize size)
{
    return window->windowHandle()->windowStates() == Qt::WindowNoState && window->size() == size
        && window->windowHandle()->isExposed();
}
} // namespace

class WaylandStatesTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void maximizeBoxLeavesTheWindowAsItWas();
    void dialogsBoxesLeaveTheDialogOpenAndAsItWas_data();
    void dialogsBoxesLeaveTheDialogOpenAndAsItWas();

private:
    void evaluate();

    Module1 module_;
    Form1 *form_ = nullptr;
};

void WaylandStatesTest::init()
{
    QVERIFY2(QGuiApplication::platformName().startsWith(QLatin1String("wayland")), "not a Wayland client");
    module_ = Module1{};
    form_ = new Form1(module_);
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_));
}

void WaylandStatesTest::cleanup()
{
    delete form_;
    form_ = nullptr;
}

void WaylandStatesTest::evaluate()
{
    answerOnceAsked(form_, heightPrompt, QStringLiteral("175"));
    answerOnceAsked(form_, weightPrompt, QStringLiteral("70"));
    QTest::mouseClick(form_->command1(), Qt::LeftButton);
}

void WaylandStatesTest::maximizeBoxLeavesTheWindowAsItWas()
{
    evaluate();
    const QSize fixed = form_->clientSize();
    for (const Qt::WindowState state : {Qt::WindowMaximized, Qt::WindowFullScreen}) {
        form_->windowHandle()->setWindowStates(state);
        // The compositor's answer, and a frame drawn meanwhile, as the title
        // bar draws its pressed box; then the way back.
        QTest::qWait(100);
        form_->repaint();
        QTest::qWait(400);
        QTRY_VERIFY_WITH_TIMEOUT(backAsItWas(form_, fixed), 5000);
        // The size fixed by the minimum, the maximum open for whatever the
        // compositor configures next.
        QCOMPARE(form_->minimumSize(), fixed);
        QCOMPARE(form_->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    }
    QCOMPARE(form_->printCanvas()->finishedLines(), idealResult);
    // And the window still answers.
    evaluate();
    QCOMPARE(form_->printCanvas()->finishedLines(), idealResult + idealResult);
}

void WaylandStatesTest::dialogsBoxesLeaveTheDialogOpenAndAsItWas_data()
{
    QTest::addColumn<Qt::WindowState>("box");
    QTest::newRow("maximize") << Qt::WindowMaximized;
    QTest::newRow("minimize") << Qt::WindowMinimized;
}

void WaylandStatesTest::dialogsBoxesLeaveTheDialogOpenAndAsItWas()
{
    QFETCH(Qt::WindowState, box);
    bool pressed = false;
    bool asItWas = false;
    // Inside the height dialog's own event loop: the box, then the answers.
    QTimer::singleShot(0, form_, [&] {
        auto *dialog = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        const QSize fixed = dialog->size();
        dialog->windowHandle()->setWindowStates(box);
        pressed = true;
        QTest::qWait(100);
        dialog->repaint();
        QTest::qWait(400);
        asItWas = QTest::qWaitFor([&] { return backAsItWas(dialog, fixed) && dialog->isVisible(); }, 5000);
        answerOnceAsked(form_, weightPrompt, QStringLiteral("70"));
        dialog->setTextValue(QStringLiteral("175"));
        dialog->accept();
    });
    QTest::mouseClick(form_->command1(), Qt::LeftButton);
    QVERIFY(pressed);
    QVERIFY2(asItWas, "the dialog is open, at its size, in the normal state");
    QCOMPARE(form_->printCanvas()->finishedLines(), idealResult);
}

QTEST_MAIN(WaylandStatesTest)
#include "tst_wayland_states.moc"
