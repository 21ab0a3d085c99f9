#include "Form1.h"

#include "AccessibleRoles.h"
#include "ClickHandler.h"
#include "FrameExtents.h"
#include "PrintCanvas.h"
#include "ResultAnnouncer.h"
#include "WindowManagerHints.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace tarvex {
namespace {

constexpr Qt::WindowStates enlarged = Qt::WindowMaximized | Qt::WindowFullScreen;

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
      dialog_(this),
      frameExtents_(new FrameExtents(this))
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromUtf16(form1::title));
    setFixedSize(clientSize);
    setFont(fontFor(form1::printFont));

    installAccessibleRoles();
    canvas_ = new PrintCanvas(this);
    canvas_->setGeometry(rect());

    command1_ = new QPushButton(QString::fromUtf16(form1::command1Caption), this);
    command1_->setObjectName(QStringLiteral("Command1"));
    command1_->setGeometry(command1Geometry);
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

    // Screen readers hear each result as it is printed, and the clearing,
    // wherever their focus is.
    announcer_ = new ResultAnnouncer(this);
    connect(canvas_, &PrintCanvas::resultPrinted, announcer_, &ResultAnnouncer::announce);
    connect(canvas_, &PrintCanvas::cleared, announcer_,
            [this] { announcer_->announce(QString::fromUtf16(form1::clearedAnnouncement)); });

    movesQuiet_.setSingleShot(true);
    movesQuiet_.setInterval(quietBeforeReturn);
    connect(&movesQuiet_, &QTimer::timeout, this, &Form1::returnHomeLater);
    // The frame's size is part of where home is: when the window manager
    // reports it, or a new one, home moves and the window with it.
    connect(frameExtents_, &FrameExtents::changed, this, &Form1::returnHomeLater);
}

void Form1::Command1_Click()
{
    // The dialogs are modal, but a click queued before one opened must still
    // not start a second evaluation inside the first.
    if (handlingClick_)
        return;
    handlingClick_ = true;
    tarvex::Command1_Click(module_, *canvas_, dialog_);
    handlingClick_ = false;
}

QPoint Form1::homePosition() const
{
    const QScreen *onScreen = screen();
    if (!onScreen)
        return geometry().topLeft();
    const QMargins frame = frameExtents_->margins().value_or(windowHandle() ? windowHandle()->frameMargins() : QMargins());
    const QRect area = onScreen->geometry();
    // The fixed size, not the current one: home stays put while a window
    // manager has the window enlarged.
    const QSize outer = clientSize.grownBy(frame);
    return {area.x() + (area.width() - outer.width()) / 2 + frame.left(),
            area.y() + (area.height() - outer.height()) / 2 + frame.top()};
}

void Form1::placeAt(const QPoint &clientPosition)
{
    // Positions here are the client area's, which X11's static gravity keeps
    // exact whatever frame the window manager draws; QWidget::move() would
    // place the frame, whose size is not known before the window is mapped.
    if (windowHandle())
        windowHandle()->setPosition(clientPosition);
    else
        move(clientPosition);
}

void Form1::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return; // restored from the task bar: nothing to set up
    // Before the window is mapped: most window managers then report their
    // frame in time for the first placement to be the right one.
    frameExtents_->request();
    placeAt(homePosition());
    restrictWindowManagerFunctions(this);
}

void Form1::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    // Only the window system moves us spontaneously: the window manager when
    // it adds its frame, or a user whose window manager ignored our hints.
    // Moving back from inside this handler would fight the window manager
    // mid-configure, so do it once the event loop is free again.
    if (!event->spontaneous() || isMinimized())
        return;
    if (geometry().topLeft() == homePosition())
        movesQuiet_.stop();
    else
        movesQuiet_.start(); // again from the start while the moves go on
}

void Form1::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (event->spontaneous() && size() != clientSize)
        returnHomeLater();
}

void Form1::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && (windowState() & enlarged))
        returnHomeLater();
}

void Form1::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    // The first paint comes after the window manager has framed the window,
    // so only now is the frame's size known and the centring can include it.
    if (!centredWithFrame_) {
        centredWithFrame_ = true;
        returnHomeLater();
        // The dialogs use the application's font, which nothing on the form
        // does. Loading it while the user reads the window, rather than on the
        // first press of the button, makes the first dialog open sooner.
        QTimer::singleShot(0, this, [] { QFontMetrics(QApplication::font()).height(); });
    }
}

bool Form1::isHome() const
{
    const QSize platformSize = windowHandle() ? windowHandle()->geometry().size() : size();
    return !(windowState() & enlarged) && size() == clientSize && platformSize == clientSize
        && geometry().topLeft() == homePosition();
}

void Form1::returnHomeLater()
{
    if (returnHomePending_ || isHome())
        return;
    returnHomePending_ = true;
    QTimer::singleShot(0, this, &Form1::returnHome);
}

void Form1::returnHome()
{
    returnHomePending_ = false;
    if (isMinimized() || isHome())
        return;
    if (windowState() & enlarged)
        setWindowState(windowState() & ~enlarged);
    if (windowHandle())
        windowHandle()->resize(clientSize);
    else
        resize(clientSize);
    placeAt(homePosition());
    // A window manager may carry out a state change and our requests in
    // either order: look again once things have been quiet.
    movesQuiet_.start();
}

} // namespace tarvex
