#include "Form1.h"

#include "AccessibleRoles.h"
#include "BlockedCloseFilter.h"
#include "ClickHandler.h"
#include "DialogFont.h"
#include "Form1Settings.h"
#include "KeyRepeatFilter.h"
#include "PrintCanvas.h"
#include "ResultAnnouncer.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMoveEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <QTimer>

namespace tarvex {
namespace {

QFont fontFor(const form1::FontSetting &setting)
{
    QFont font(QString::fromUtf16(setting.face));
    font.setPointSizeF(setting.points);
    font.setWeight(QFont::Weight(setting.weight));
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    return font;
}

} // namespace

Form1::Form1(Module1 &module, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      module_(module),
      dialog_(this, gate_),
      placement_(new Form1Placement(this))
{
    // First: with a screen reader listening, Qt 6.8 makes the window's
    // accessible object as soon as its title is set, and keeps it.
    installAccessibleRoles();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromUtf16(form1::title));
    setFont(fontFor(form1::printFont));

    canvas_ = new PrintCanvas(this);

    command1_ = new QPushButton(QString::fromUtf16(form1::command1Caption), this);
    command1_->setObjectName(QStringLiteral("Command1"));
    command1_->setFont(fontFor(form1::command1Font));
    // Outside a dialog a push button ignores Return unless it is auto-default.
    // Auto-default only lets the focused button take Return: with no dialog
    // around it, it is still neither a default nor a cancel button.
    command1_->setAutoDefault(true);
    command1_->setFocusPolicy(Qt::StrongFocus);
    command1_->raise(); // printed text runs under the button, not over it
    setFocusProxy(command1_);
    command1_->setFocus();

    connect(command1_, &QPushButton::clicked, this, &Form1::Command1_Click);
    // A close request while a dialog is open cancels the dialog and ends the
    // program, as it does on every other platform.
    blockedClose_ = std::make_unique<BlockedCloseFilter>(this, [this] { endProgram(); });
    // One activation per press of Return, also in the dialogs.
    auto *keyRepeats = new KeyRepeatFilter(this);
    qApp->installEventFilter(keyRepeats);
    qApp->installNativeEventFilter(keyRepeats);

    // Screen readers hear each result as it is printed, and the clearing,
    // wherever their focus is.
    announcer_ = new ResultAnnouncer(this);
    connect(canvas_, &PrintCanvas::announced, announcer_, &ResultAnnouncer::announce);

    connect(placement_, &Form1Placement::dotsPerInchChanged, this, &Form1::layOut);
    // An open dialog goes with the window, centred on it, rather than stay
    // where the old screen had it, off the new one perhaps.
    connect(placement_, &Form1Placement::arrivedHome, this, [this] { dialog_.centreOnOwner(); });
    placement_->followPrimaryScreen();
}

Form1::~Form1() = default;

void Form1::layOut(int dotsPerInch)
{
    const QSize client = placement_->clientSize();
    setFixedSize(client);
    canvas_->setGeometry(QRect(QPoint(), client));
    const form1::TwipRect &place = form1::command1Place;
    command1_->setGeometry(form1::pixels(place.left, dotsPerInch), form1::pixels(place.top, dotsPerInch),
                           form1::pixels(place.width, dotsPerInch), form1::pixels(place.height, dotsPerInch));
}

void Form1::Command1_Click()
{
    if (gate_.activate([this] { tarvex::Command1_Click(module_, *canvas_, dialog_); })
        == ActivationGate::AfterActivation::CloseWindow)
        close();
}

void Form1::endProgram()
{
    if (gate_.endProgram() == ActivationGate::OnEnding::CancelOpenDialog)
        dialog_.cancel();
    else
        close();
}

void Form1::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    placement_->shown(event->spontaneous());
}

void Form1::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    placement_->moved(event->spontaneous());
}

void Form1::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placement_->resized(event->spontaneous());
}

void Form1::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        placement_->stateChanged();
}

void Form1::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    if (firstPaint_) {
        firstPaint_ = false;
        // Only now has the window manager framed the window.
        placement_->framed();
        // The dialogs use the application's font (or the face that stands in
        // for it), which nothing on the form does. Loading it while the user
        // reads the window, rather than on the first press of the button,
        // makes the first dialog open sooner.
        QTimer::singleShot(0, this, [] { QFontMetrics(DialogFont::proportional(QApplication::font())).height(); });
    }
}

} // namespace tarvex
