#include "DialogAnswerer.h"
#include "ExpectedQtTexts.h"
#include "HostileAnswers.h"
#include "StaysSo.h"
#include "QuietOffscreen.h"
#include "Form1.h"
#include "GermanTranslations.h"
#include "PrintCanvas.h"

#include <QAccessible>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>
#include <QtGui/qpa/qwindowsysteminterface.h>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScopeGuard>
#include <QTest>

using namespace tarvex;
using tarvex::testing::DialogAnswerer;

namespace {
using namespace tarvex::testing::shown;
const QString &title = dialogTitle;
const QString &label = resultLabel;
const QStringList arialFamilies{QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("Arimo")};

QList<QAccessibleEvent *> *recordedEvents = nullptr;
QStringList *shownNotifications = nullptr;

void recordAccessibilityEvent(QAccessibleEvent *event)
{
    // What a screen reader hears of a notification: its name, when shown.
    if (shownNotifications && event->type() == QAccessible::ObjectShow) {
        QAccessibleInterface *shown = event->accessibleInterface();
        if (shown && shown->role() == QAccessible::Notification)
            shownNotifications->append(shown->text(QAccessible::Name));
    }
    if (!recordedEvents || event->type() != QAccessible::TextInserted)
        return;
    const auto *inserted = static_cast<QAccessibleTextInsertEvent *>(event);
    recordedEvents->append(new QAccessibleTextInsertEvent(event->object(), inserted->changePosition(),
                                                          inserted->textInserted()));
}
} // namespace

// A shown Form1 with its own count, fresh for every test function.
class Form1Test : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void formSettings();
    void command1Settings();
    void fontsResolveToArial_data();
    void fontsResolveToArial();
    void focusStartsOnCommand1();
    void returnsHomeAfterWindowManagerMovesIt();
    void waitsForMovesToStopAndNeverGivesUp();
    void returnsFromEnlargedStatesAndSizes_data();
    void returnsFromEnlargedStatesAndSizes();
    void dialogsShowTitlePromptAndButtons();
    void dialogsAreInAProportionalFace_data();
    void dialogsAreInAProportionalFace();
    void eachWayOfPressingRunsOneActivation_data();
    void eachWayOfPressingRunsOneActivation();
    void cancelAndEscapeGiveEmptyAnswers();
    void pressingAgainWhileDialogIsOpenDoesNothing();
    void hostileAnswers_data();
    void hostileAnswers();
    void thirtyLinesFitThenClearing();
    void textUnderTheButtonIsCovered();
    void printedTextSurvivesHideAndShow();
    void accessibility();
    void screenReadersHearResultsAndClearing();
    void printedTextReadsLineByLine();
    void heldReturnIsOnePress();
    void qtsOwnTextsAreGerman();
    void layoutGrowsWithTheLogicalDpi();
    void centresOnThePrimaryMonitorAndFollowsIt();
    void staysInsideTheWorkArea();
    void dialogGoesWithTheWindowWhenTheScreenChanges();

private:
    void evaluate(const QString &height, const QString &weight);

    Module1 module_;
    Form1 *form_ = nullptr;
};

void Form1Test::initTestCase()
{
    tarvex::testing::silenceOffscreenSizeHintWarnings();
    QVERIFY2(installGermanTranslations(*qApp), "Qt's German translations are not installed");
}

void Form1Test::init()
{
    module_ = Module1{};
    form_ = new Form1(module_);
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_));
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_));
}

void Form1Test::cleanup()
{
    delete form_;
    form_ = nullptr;
}

void Form1Test::evaluate(const QString &height, const QString &weight)
{
    DialogAnswerer answerer;
    answerer.answers = {height, weight};
    QTest::mouseClick(form_->command1(), Qt::LeftButton);
    QVERIFY(answerer.answers.isEmpty());
    QCOMPARE(answerer.unexpected, 0);
}

void Form1Test::formSettings()
{
    QCOMPARE(form_->windowTitle(), QStringLiteral("Willst Du wirklich Dein BMI (BodyMassIndex) feststellen? Dann ..."));
    QCOMPARE(form_->windowTitle().size(), 65);
    QCOMPARE(form_->size(), QSize(538, 496));
    QCOMPARE(form_->minimumSize(), QSize(538, 496));
    QCOMPARE(form_->maximumSize(), QSize(538, 496));

    const Qt::WindowFlags flags = form_->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));

    QCOMPARE(form_->printCanvas()->geometry(), form_->rect());
    QCOMPARE(form_->font().pointSizeF(), 9.75);
    QCOMPARE(form_->font().weight(), QFont::Normal);
    QVERIFY(!form_->font().italic() && !form_->font().underline() && !form_->font().strikeOut());
}

void Form1Test::command1Settings()
{
    QPushButton *button = form_->command1();
    QCOMPARE(button->objectName(), QStringLiteral("Command1"));
    QCOMPARE(button->text(), QStringLiteral("return oder klicken"));
    QCOMPARE(button->geometry(), QRect(416, 16, 105, 57));
    QCOMPARE(form_->width() - button->geometry().right() - 1, 17); // 255 twips
    QCOMPARE(button->font().pointSizeF(), 8.25);
    QCOMPARE(button->font().weight(), QFont::Bold);

    // Not the cancel button: Escape on the form presses nothing.
    DialogAnswerer answerer;
    QTest::keyClick(form_, Qt::Key_Escape);
    QTest::keyClick(button, Qt::Key_Escape);
    QCOMPARE(answerer.seen.size(), 0);
    QCOMPARE(module_.ResultCount, Integer{0});
}

void Form1Test::fontsResolveToArial_data()
{
    QTest::addColumn<QString>("widget");
    QTest::addColumn<bool>("bold");
    QTest::newRow("printed text") << "printCanvas" << false;
    QTest::newRow("button caption") << "Command1" << true;
}

void Form1Test::fontsResolveToArial()
{
    QFETCH(QString, widget);
    QFETCH(bool, bold);
    auto *target = form_->findChild<QWidget *>(widget);
    QVERIFY(target);
    const QFontInfo info(target->font());
    QVERIFY2(arialFamilies.contains(info.family()), qPrintable(info.family()));
    QCOMPARE(info.bold(), bold);
    QVERIFY(!info.italic());
}

void Form1Test::focusStartsOnCommand1()
{
    QCOMPARE(QApplication::focusWidget(), form_->command1());
}

void Form1Test::returnsHomeAfterWindowManagerMovesIt()
{
    const QPoint home = form_->homePosition();
    QCOMPARE(form_->geometry().topLeft(), home);

    // As from a window manager that ignored the hints: a spontaneous move.
    QWindowSystemInterface::handleGeometryChange<QWindowSystemInterface::SynchronousDelivery>(
        form_->windowHandle(), QRect(home + QPoint(-100, 50), form_->size()));
    QCOMPARE(form_->geometry().topLeft(), home + QPoint(-100, 50)); // not from inside the move event
    QTRY_COMPARE(form_->geometry().topLeft(), home);

    // Our own moves are not corrected.
    form_->move(home + QPoint(5, 5));
    QVERIFY(tarvex::testing::staysSo([this, home] { return form_->pos() == home + QPoint(5, 5); }, 50));
}

void Form1Test::waitsForMovesToStopAndNeverGivesUp()
{
    const QPoint home = form_->homePosition();
    const auto moveTo = [this](const QPoint &where) {
        QWindowSystemInterface::handleGeometryChange<QWindowSystemInterface::SynchronousDelivery>(
            form_->windowHandle(), QRect(where, form_->size()));
    };
    // A window manager dragging the window, as KWin does: a move every 60 ms.
    // The window does not fight it while it goes on...
    for (int step = 1; step <= 12; ++step) {
        moveTo(home + QPoint(10 * step, 5 * step));
        QTest::qWait(60);
        QCOMPARE(form_->geometry().topLeft(), home + QPoint(10 * step, 5 * step));
    }
    // ...and goes home once it has stopped.
    QTRY_COMPARE_WITH_TIMEOUT(form_->geometry().topLeft(), home, 2000);

    // However often that happens, the window goes back every time.
    for (int round = 0; round < 5; ++round) {
        moveTo(home + QPoint(-30, 20));
        QTRY_COMPARE_WITH_TIMEOUT(form_->geometry().topLeft(), home, 2000);
    }
}

void Form1Test::returnsFromEnlargedStatesAndSizes_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QSize>("size");
    QTest::newRow("maximized") << int(Qt::WindowMaximized) << QSize(1024, 700);
    QTest::newRow("full screen") << int(Qt::WindowFullScreen) << QSize(1280, 1024);
    QTest::newRow("resized anyway") << int(Qt::WindowNoState) << QSize(700, 600);
}

void Form1Test::returnsFromEnlargedStatesAndSizes()
{
    QFETCH(int, state);
    QFETCH(QSize, size);
    const QPoint home = form_->homePosition();
    // As from a window manager that enlarged the window despite the hints.
    QWindowSystemInterface::handleWindowStateChanged<QWindowSystemInterface::SynchronousDelivery>(
        form_->windowHandle(), Qt::WindowStates(state));
    QWindowSystemInterface::handleGeometryChange<QWindowSystemInterface::SynchronousDelivery>(
        form_->windowHandle(), QRect(QPoint(0, 0), size));
    QTRY_VERIFY_WITH_TIMEOUT(!(form_->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)), 2000);
    QTRY_COMPARE_WITH_TIMEOUT(form_->size(), form_->clientSize(), 2000);
    QTRY_COMPARE_WITH_TIMEOUT(form_->geometry().topLeft(), home, 2000);
}

void Form1Test::dialogsShowTitlePromptAndButtons()
{
    DialogAnswerer answerer;
    answerer.answers = {QStringLiteral("175"), QStringLiteral("70")};
    QTest::keyClick(form_->command1(), Qt::Key_Return);

    QCOMPARE(answerer.seen.size(), 2);
    const QStringList prompts{heightPrompt, weightPrompt};
    for (int i = 0; i < 2; ++i) {
        const DialogAnswerer::Seen &dialog = answerer.seen[i];
        QCOMPARE(dialog.objectName, QStringLiteral("inputDialog"));
        QCOMPARE(dialog.title, title);
        QCOMPARE(dialog.label, prompts[i]);
        QVERIFY(dialog.initialText.isEmpty());
        QVERIFY(dialog.modal);
        QCOMPARE(dialog.parent, form_);
        QVERIFY2(dialog.buttons.contains(QStringLiteral("OK")), qPrintable(dialog.buttons.join(u',')));
        QVERIFY2(dialog.buttons.contains(QStringLiteral("Abbrechen")), qPrintable(dialog.buttons.join(u',')));
        // A dialog's title bar: close only. A modal dialog minimized, or
        // stretched over the screen, leaves a window that takes no input.
        QVERIFY(dialog.flags.testFlag(Qt::WindowTitleHint));
        QVERIFY(dialog.flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!dialog.flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!dialog.flags.testFlag(Qt::WindowMaximizeButtonHint));
        QCOMPARE(dialog.minimumSize, dialog.size);
        QCOMPARE(dialog.maximumSize, dialog.size);
    }
    QCOMPARE(form_->printCanvas()->finishedLines(), lines(expected::ideal));
}

void Form1Test::dialogsAreInAProportionalFace_data()
{
    // The application's font as a desktop leaves it, and whether the
    // dialogs keep its face.
    QTest::addColumn<QString>("desktopFace");
    QTest::addColumn<bool>("kept");
    QTest::newRow("a proportional face") << "Liberation Sans" << true;
    QTest::newRow("a typewriter face") << "Liberation Mono" << false;
}

void Form1Test::dialogsAreInAProportionalFace()
{
    QFETCH(QString, desktopFace);
    QFETCH(bool, kept);
    const QFont desktopFont = QApplication::font();
    auto restore = qScopeGuard([&] { QApplication::setFont(desktopFont); });
    QFont font(desktopFace, 11);
    QApplication::setFont(font);
    QVERIFY2(QFontInfo(font).fixedPitch() != kept, "the face is installed");

    QList<QFontInfo> dialogs;
    DialogAnswerer answerer;
    answerer.answers = {QStringLiteral("175"), QStringLiteral("70")};
    answerer.whileOpen = [&](QInputDialog *dialog) { dialogs << QFontInfo(dialog->findChild<QLabel *>()->font()); };
    QTest::keyClick(form_->command1(), Qt::Key_Return);

    QCOMPARE(dialogs.size(), 2);
    for (const QFontInfo &dialog : dialogs) {
        QVERIFY2(!dialog.fixedPitch(), qPrintable(dialog.family()));
        QCOMPARE(dialog.family() == desktopFace, kept);
        QCOMPARE(dialog.pointSize(), 11);
    }
    // The window keeps its own.
    QVERIFY(arialFamilies.contains(QFontInfo(form_->printCanvas()->font()).family()));
}

void Form1Test::eachWayOfPressingRunsOneActivation_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Return") << "Return";
    QTest::newRow("Enter") << "Enter";
    QTest::newRow("Space") << "Space";
    QTest::newRow("mouse click") << "click";
}

void Form1Test::eachWayOfPressingRunsOneActivation()
{
    QFETCH(QString, how);
    DialogAnswerer answerer;
    answerer.answers = {QStringLiteral("180"), QStringLiteral("81")};
    QPushButton *button = form_->command1();
    if (how == "Return")
        QTest::keyClick(button, Qt::Key_Return);
    else if (how == "Enter")
        QTest::keyClick(button, Qt::Key_Enter);
    else if (how == "Space")
        QTest::keyClick(button, Qt::Key_Space);
    else
        QTest::mouseClick(button, Qt::LeftButton);

    QCOMPARE(answerer.seen.size(), 2);
    QCOMPARE(answerer.unexpected, 0);
    QCOMPARE(module_.ResultCount, Integer{1});
    QCOMPARE(form_->printCanvas()->finishedLines().first(), label + "25");
}

void Form1Test::cancelAndEscapeGiveEmptyAnswers()
{
    DialogAnswerer answerer;
    answerer.answers = {std::nullopt, std::nullopt};
    QTest::keyClick(form_->command1(), Qt::Key_Return);
    QCOMPARE(answerer.seen.size(), 2);
    QCOMPARE(form_->printCanvas()->finishedLines(), lines(expected::noNumber));
}

void Form1Test::pressingAgainWhileDialogIsOpenDoesNothing()
{
    DialogAnswerer answerer;
    answerer.answers = {QStringLiteral("175"), QStringLiteral("70")};
    QPushButton *button = form_->command1();
    answerer.whileOpen = [button](QInputDialog *) {
        // A held key repeats, a click may have been queued: neither may start
        // a second evaluation inside the first.
        button->click();
        QTest::keyClick(button, Qt::Key_Return);
    };
    QTest::keyClick(button, Qt::Key_Return);
    QCOMPARE(answerer.seen.size(), 2);
    QCOMPARE(answerer.unexpected, 0);
    QCOMPARE(module_.ResultCount, Integer{1});
    QCOMPARE(form_->printCanvas()->finishedLines().size(), 3);
}

void Form1Test::hostileAnswers_data()
{
    QTest::addColumn<QString>("height");
    QTest::addColumn<QString>("weight");
    QTest::addColumn<QStringList>("printed");

    // Pasted into the text field, which keeps at most 32767 characters.
    for (const tarvex::testing::HostileAnswer &answer : tarvex::testing::hostileAnswers())
        QTest::newRow(answer.name) << QString::fromStdU16String(answer.height) << QString::fromStdU16String(answer.weight)
                                   << lines(*answer.printed);
}

void Form1Test::hostileAnswers()
{
    QFETCH(QString, height);
    QFETCH(QString, weight);
    QFETCH(QStringList, printed);

    DialogAnswerer answerer;
    answerer.paste = true;
    answerer.answers = {height, weight};
    QTest::keyClick(form_->command1(), Qt::Key_Return);
    QCOMPARE(answerer.seen.size(), 2);
    QCOMPARE(form_->printCanvas()->finishedLines(), printed);
}

void Form1Test::thirtyLinesFitThenClearing()
{
    PrintCanvas *canvas = form_->printCanvas();
    for (int i = 0; i < 10; ++i)
        evaluate(QStringLiteral("175"), QStringLiteral("70"));
    QCOMPARE(canvas->finishedLines().size(), 30);
    QVERIFY(canvas->lineAdvance() * 30 <= canvas->height());
    QVERIFY(canvas->lineAdvance() >= canvas->fontMetrics().height() - 1);

    {
        DialogAnswerer noDialog;
        QTest::mouseClick(form_->command1(), Qt::LeftButton);
        QCOMPARE(noDialog.seen.size(), 0);
    }
    QVERIFY(canvas->printedText().isEmpty());
    QCOMPARE(module_.ResultCount, Integer{0});

    evaluate(QStringLiteral("180"), QStringLiteral("81"));
    QCOMPARE(canvas->finishedLines(), lines(expected::overweight));
}

void Form1Test::textUnderTheButtonIsCovered()
{
    PrintCanvas *canvas = form_->printCanvas();
    const QRect button = form_->command1()->geometry();
    const QImage before = form_->grab().toImage();

    // The second line lies within the button's height and runs past it.
    canvas->write(u"x");
    canvas->endLine();
    canvas->write(tarvex::Text(120, u'W'));
    canvas->endLine();
    const QImage after = form_->grab().toImage();

    const qreal ratio = after.devicePixelRatio();
    const auto region = [ratio](const QImage &image, const QRect &rect) {
        return image.copy(QRect(rect.topLeft() * ratio, rect.size() * ratio));
    };
    // The button's corners are rounded in most styles; its inside is opaque.
    const QRect insideButton = button.adjusted(3, 3, -3, -3);
    QCOMPARE(region(after, insideButton), region(before, insideButton));
    const QRect leftOfButton(0, canvas->lineAdvance(), button.left(), canvas->lineAdvance());
    QVERIFY(region(after, leftOfButton) != region(before, leftOfButton));
}

void Form1Test::printedTextSurvivesHideAndShow()
{
    evaluate(QStringLiteral("175"), QStringLiteral("70"));
    const QImage shown = form_->grab().toImage();
    form_->showMinimized();
    form_->showNormal();
    QVERIFY(QTest::qWaitForWindowExposed(form_));
    QCOMPARE(form_->grab().toImage(), shown);
}

void Form1Test::accessibility()
{
    QAccessible::installUpdateHandler(recordAccessibilityEvent);
    // As if a screen reader had switched accessibility on.
    QPlatformAccessibility *platform = QGuiApplicationPrivate::platformIntegration()->accessibility();
    if (!platform)
        QSKIP("this platform has no accessibility support");
    platform->setActive(true);
    QList<QAccessibleEvent *> events;
    recordedEvents = &events;

    QAccessibleInterface *button = QAccessible::queryAccessibleInterface(form_->command1());
    QVERIFY(button);
    QCOMPARE(button->text(QAccessible::Name), QStringLiteral("return oder klicken"));
    QCOMPARE(button->role(), QAccessible::Button);

    evaluate(QStringLiteral("175"), QStringLiteral("70"));
    recordedEvents = nullptr;
    QAccessible::installUpdateHandler(nullptr);

    QAccessibleInterface *surface = QAccessible::queryAccessibleInterface(form_->printCanvas());
    QVERIFY(surface);
    QCOMPARE(surface->text(QAccessible::Name), fromFixture(expected::printedTextName));
    QAccessibleTextInterface *text = surface->textInterface();
    QVERIFY(text);
    const QString printed = fromFixture(expected::ideal);
    QCOMPARE(text->characterCount(), printed.size());
    QCOMPARE(text->text(0, text->characterCount()), printed);
    QCOMPARE(surface->text(QAccessible::Value), printed);
    QCOMPARE(text->cursorPosition(), printed.size());

    // Every printed piece was announced where it went.
    QString announced;
    for (QAccessibleEvent *event : std::as_const(events)) {
        const auto *inserted = static_cast<QAccessibleTextInsertEvent *>(event);
        if (event->object() == form_->printCanvas()) {
            QCOMPARE(inserted->changePosition(), announced.size());
            announced += inserted->textInserted();
        }
    }
    qDeleteAll(events);
    QCOMPARE(announced, printed);
}

void Form1Test::screenReadersHearResultsAndClearing()
{
    QPlatformAccessibility *platform = QGuiApplicationPrivate::platformIntegration()->accessibility();
    if (!platform)
        QSKIP("this platform has no accessibility support");
    platform->setActive(true);
    QAccessible::installUpdateHandler(recordAccessibilityEvent);
    QStringList heard;
    shownNotifications = &heard;

    // The window is a window, named by its title, so that its title is read.
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(form_);
    QVERIFY(window);
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), form_->windowTitle());

    evaluate(QStringLiteral("175"), QStringLiteral("70"));
    evaluate(QString(), QString());
    QCOMPARE(heard, QStringList({announced(expected::ideal), announced(expected::noNumber)}));

    for (int i = 2; i < 10; ++i)
        evaluate(QStringLiteral("175"), QStringLiteral("70"));
    heard.clear();
    QTest::keyClick(form_->command1(), Qt::Key_Return); // the clearing activation
    QCOMPARE(heard, QStringList{cleared});

    shownNotifications = nullptr;
    QAccessible::installUpdateHandler(nullptr);
}

void Form1Test::printedTextReadsLineByLine()
{
    evaluate(QStringLiteral("175"), QStringLiteral("70"));
    QAccessibleInterface *surface = QAccessible::queryAccessibleInterface(form_->printCanvas());
    QVERIFY(surface);
    QVERIFY(surface->state().readOnly);
    QVERIFY(surface->state().multiLine);
    QAccessibleTextInterface *text = surface->textInterface();
    const QString all = text->text(0, text->characterCount());
    const int advance = form_->printCanvas()->lineAdvance();
    // The first character of each line lies a line's advance below the one
    // before, and no character reaches into the next line.
    QRect previous;
    int lines = 0;
    for (qsizetype lineStart = 0; lineStart < all.size(); lineStart = all.indexOf(u'\n', lineStart) + 1) {
        const QRect rect = text->characterRect(int(lineStart));
        QVERIFY(rect.height() <= advance);
        if (lines++ > 0)
            QCOMPARE(rect.top() - previous.top(), advance);
        previous = rect;
    }
    QCOMPARE(lines, 3);
}

void Form1Test::heldReturnIsOnePress()
{
    // Each repeat of a held Return would otherwise accept a dialog with an
    // empty answer, or press the button again once both are answered.
    // Marked as repeats, as Qt marks most; and unmarked, as the release and
    // press of one moment that Qt can fail to see as a repeat.
    const auto repeatReturn = [](QWidget *target) {
        static quint64 moment = 1000;
        for (int repeat = 0; repeat < 6; ++repeat) {
            const bool marked = repeat % 2;
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), marked);
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), marked);
            release.setTimestamp(++moment);
            press.setTimestamp(moment);
            QApplication::sendEvent(target, &release);
            QApplication::sendEvent(target, &press);
        }
    };
    DialogAnswerer answerer;
    answerer.answers = {QStringLiteral("175"), QStringLiteral("70")};
    int stillOpen = 0;
    answerer.whileOpen = [&](QInputDialog *dialog) {
        repeatReturn(dialog->findChild<QLineEdit *>());
        stillOpen += dialog->isVisible();
    };
    QTest::keyClick(form_->command1(), Qt::Key_Return);
    QCOMPARE(stillOpen, 2);
    QCOMPARE(answerer.seen.size(), 2);
    repeatReturn(form_->command1());
    QCOMPARE(answerer.seen.size(), 2);
    QCOMPARE(answerer.unexpected, 0);
    QCOMPARE(module_.ResultCount, Integer{1});
    QCOMPARE(form_->printCanvas()->finishedLines().first(), label + "22,857143");
}

void Form1Test::qtsOwnTextsAreGerman()
{
    DialogAnswerer answerer;
    answerer.answers = {QStringLiteral("175"), QStringLiteral("70")};
    QStringList menu;
    answerer.whileOpen = [&menu](QInputDialog *dialog) {
        std::unique_ptr<QMenu> contextMenu(dialog->findChild<QLineEdit *>()->createStandardContextMenu());
        for (const QAction *action : contextMenu->actions())
            if (!action->isSeparator())
                menu << action->text();
    };
    QTest::keyClick(form_->command1(), Qt::Key_Return);
    QCOMPARE(answerer.seen.size(), 2);
    for (const char *english : {"&Undo", "&Redo", "Cu&t", "&Copy", "&Paste", "Delete", "Select All"})
        QVERIFY2(!menu.join(u' ').contains(QString::fromLatin1(english).remove(u'&')), qPrintable(menu.join(u',')));
    QVERIFY2(menu.join(u',').contains(QStringLiteral("Alles auswählen")), qPrintable(menu.join(u',')));
}

void Form1Test::layoutGrowsWithTheLogicalDpi()
{
    // Fonts are in points, so the window, the button and the line bound are
    // scaled alike; the text then fits as it does at 96 dpi.
    const int dpi = form_->dotsPerInch();
    QCOMPARE(dpi, qRound(form_->screen()->logicalDotsPerInch()));
    const auto scaled = [dpi](int pixelsAt96) { return (pixelsAt96 * 15 * dpi + 720) / 1440; };
    QCOMPARE(form_->size(), QSize(scaled(538), scaled(496)));
    QCOMPARE(form_->command1()->geometry(), QRect(scaled(416), scaled(16), scaled(105), scaled(57)));

    const QFontMetrics button(form_->command1()->font());
    QVERIFY2(button.horizontalAdvance(form_->command1()->text()) <= form_->command1()->width(),
             qPrintable(QStringLiteral("caption %1 px in a %2-px button")
                            .arg(button.horizontalAdvance(form_->command1()->text()))
                            .arg(form_->command1()->width())));
    const PrintCanvas *canvas = form_->printCanvas();
    QVERIFY(30 * canvas->lineAdvance() <= form_->height());
    QVERIFY(canvas->lineAdvance() >= canvas->fontMetrics().height() - 1); // lines do not collide
    for (const std::string &verdict : expected::verdicts)
        QVERIFY2(canvas->fontMetrics().horizontalAdvance(fromFixture(verdict)) < form_->width(), verdict.c_str());
}

void Form1Test::centresOnThePrimaryMonitorAndFollowsIt()
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    QScreen *primary = QGuiApplication::primaryScreen();
    const auto frameCentre = [this] { return form_->frameGeometry().center(); };
    const auto isCentredOn = [&](const QRect &area) {
        return qAbs(frameCentre().x() - area.center().x()) <= 1 && qAbs(frameCentre().y() - area.center().y()) <= 1;
    };
    QTRY_VERIFY2(isCentredOn(primary->geometry()), qPrintable(QStringLiteral("frame centre %1,%2")
                                                                 .arg(frameCentre().x()).arg(frameCentre().y())));
    QCOMPARE(form_->screen(), primary);

    // A new resolution: centred again.
    const QRect original = primary->geometry();
    const QRect larger(original.topLeft(), original.size() + QSize(400, 200));
    QWindowSystemInterface::handleScreenGeometryChange(primary, larger, larger);
    QTRY_VERIFY(isCentredOn(larger));
    QWindowSystemInterface::handleScreenGeometryChange(primary, original, original);
    QTRY_VERIFY(isCentredOn(original));

    if (screens.size() < 2)
        return;
    // Another monitor becomes the primary one: the window goes there.
    QScreen *other = screens.at(screens.indexOf(primary) == 0 ? 1 : 0);
    QWindowSystemInterface::handlePrimaryScreenChanged(other->handle());
    QTRY_VERIFY(isCentredOn(other->geometry()));
    QWindowSystemInterface::handlePrimaryScreenChanged(primary->handle());
    QTRY_VERIFY(isCentredOn(primary->geometry()));
    // ...and still takes the window back from a move of somebody else's.
    const QPoint home = form_->homePosition();
    QWindowSystemInterface::handleGeometryChange<QWindowSystemInterface::SynchronousDelivery>(
        form_->windowHandle(), QRect(home + QPoint(-100, 50), form_->size()));
    QTRY_COMPARE(form_->geometry().topLeft(), home);
}

void Form1Test::dialogGoesWithTheWindowWhenTheScreenChanges()
{
    QScreen *primary = QGuiApplication::primaryScreen();
    const QRect original = primary->geometry();
    const QRect larger(original.topLeft(), original.size() + QSize(400, 200));
    const auto centredOn = [](const QWidget *window, const QPoint &centre) {
        const QPoint offset = window->frameGeometry().center() - centre;
        return qAbs(offset.x()) <= 1 && qAbs(offset.y()) <= 1;
    };
    bool followed = false;
    DialogAnswerer answerer;
    answerer.answers = {QStringLiteral("175"), QStringLiteral("70")};
    answerer.whileOpen = [&](QInputDialog *dialog) {
        if (answerer.seen.size() != 1)
            return; // the height dialog
        // The resolution changes while the dialog is open, and back.
        for (const QRect &screen : {larger, original}) {
            QWindowSystemInterface::handleScreenGeometryChange(primary, screen, screen);
            followed = QTest::qWaitFor([&] {
                return centredOn(form_, screen.center()) && centredOn(dialog, form_->frameGeometry().center());
            }, 5000);
            if (!followed)
                return;
        }
    };
    QTest::mouseClick(form_->command1(), Qt::LeftButton);
    QVERIFY2(followed, "the dialog did not stay centred on the window");
    QCOMPARE(form_->printCanvas()->finishedLines().first(), label + "22,857143");
}

void Form1Test::staysInsideTheWorkArea()
{
    QScreen *primary = QGuiApplication::primaryScreen();
    const QRect original = primary->geometry();
    // A small screen with a panel above and a task bar below: the window,
    // title bar first, stays where the user can reach it.
    const QRect small(original.topLeft(), QSize(form_->width() + 100, form_->height()));
    const QRect workArea = small.adjusted(0, 24, 0, -40);
    QWindowSystemInterface::handleScreenGeometryChange(primary, small, workArea);
    QTRY_COMPARE(form_->frameGeometry().top(), workArea.top());
    QCOMPARE(form_->frameGeometry().center().x(), small.center().x());
    QWindowSystemInterface::handleScreenGeometryChange(primary, original, original);
    QTRY_VERIFY(qAbs(form_->frameGeometry().center().y() - original.center().y()) <= 1);
}

QTEST_MAIN(Form1Test)
#include "tst_form1.moc"
