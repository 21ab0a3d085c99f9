#include "Form1.h"

#include "AccessibleRoles.h"
#include "BlockedCloseFilter.h"
#include "ClickHandler.h"
#include "FrameExtents.h"
#include "KeyRepeatFilter.h"
#include "PrintCanvas.h"
#include "ProgramEnding.h"
#include "ResultAnnouncer.h"
#include "WaylandWindowStates.h"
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

ScreenRect screenRect(const QRect &rect)
{
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}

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
      frameExtents_(new FrameExtents(this)),
      canPlaceItself_(!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromUtf16(form1::title));
    setFont(fontFor(form1::printFont));

    installAccessibleRoles();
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
    blockedClose_ = std::make_unique<BlockedCloseFilter>(this, [this] {
        if (handlingClick_)
            dialog_.endForProgramEnding();
    });
    // One activation per press of Return, also in the dialogs.
    qApp->installEventFilter(new KeyRepeatFilter(this));

    // Screen readers hear each result as it is printed, and the clearing,
    // wherever their focus is.
    announcer_ = new ResultAnnouncer(this);
    connect(canvas_, &PrintCanvas::resultPrinted, announcer_, &ResultAnnouncer::announce);
    connect(canvas_, &PrintCanvas::cleared, announcer_,
            [this] { announcer_->announce(QString::fromUtf16(form1::clearedAnnouncement)); });

    movesQuiet_.setSingleShot(true);
    movesQuiet_.setInterval(WindowPlacement::quietMilliseconds);
    connect(&movesQuiet_, &QTimer::timeout, this, [this] { take(placement_.quiet(isHome())); });
    // The frame's size is part of where home is: when the window manager
    // reports it, or a new one, home moves and the window with it.
    connect(frameExtents_, &FrameExtents::changed, this, &Form1::homeChanged);

    // Home is on the primary monitor, whichever that is now.
    followScreen(QGuiApplication::primaryScreen());
    connect(qGuiApp, &QGuiApplication::primaryScreenChanged, this, [this](QScreen *primary) {
        followScreen(primary);
        homeChanged();
    });
}

Form1::~Form1() = default;

QSize Form1::clientSize() const
{
    return {form1::pixels(form1::clientWidth, dotsPerInch_), form1::pixels(form1::clientHeight, dotsPerInch_)};
}

void Form1::layOut()
{
    dotsPerInch_ = followedScreen_ ? qRound(followedScreen_->logicalDotsPerInch()) : form1::dotsPerInch;
    if (dotsPerInch_ <= 0)
        dotsPerInch_ = form1::dotsPerInch;
    setFixedSize(clientSize());
    canvas_->setGeometry(QRect(QPoint(), clientSize()));
    const form1::TwipRect &place = form1::command1Place;
    command1_->setGeometry(form1::pixels(place.left, dotsPerInch_), form1::pixels(place.top, dotsPerInch_),
                           form1::pixels(place.width, dotsPerInch_), form1::pixels(place.height, dotsPerInch_));
}

void Form1::followScreen(QScreen *screen)
{
    if (followedScreen_)
        disconnect(followedScreen_, nullptr, this, nullptr);
    followedScreen_ = screen;
    if (screen) {
        setScreen(screen);
        // A new resolution, a panel that comes or goes, a new scale: home
        // moves, and with a new scale the window's size too.
        connect(screen, &QScreen::geometryChanged, this, &Form1::homeChanged);
        connect(screen, &QScreen::availableGeometryChanged, this, &Form1::homeChanged);
        connect(screen, &QScreen::logicalDotsPerInchChanged, this, [this] {
            layOut();
            homeChanged();
        });
    }
    layOut();
}

void Form1::Command1_Click()
{
    // The dialogs are modal, but a click queued before one opened must still
    // not start a second evaluation inside the first.
    if (handlingClick_)
        return;
    handlingClick_ = true;
    try {
        tarvex::Command1_Click(module_, *canvas_, dialog_);
    } catch (const ProgramEnding &) {
        // The window was closed while a dialog was open: nothing more is
        // asked or printed, and the window goes.
    }
    handlingClick_ = false;
    if (dialog_.programEnding())
        close();
}

QPoint Form1::homePosition() const
{
    if (!followedScreen_)
        return geometry().topLeft();
    QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    if (const std::optional<QMargins> reported = frameExtents_->margins()) {
        // The window manager reports device pixels; the window is placed in
        // logical ones.
        const qreal ratio = devicePixelRatioF();
        frame = QMargins(qRound(reported->left() / ratio), qRound(reported->top() / ratio),
                         qRound(reported->right() / ratio), qRound(reported->bottom() / ratio));
    }
    // The fixed size, not the current one: home stays put while a window
    // manager has the window enlarged.
    const QSize outer = clientSize().grownBy(frame);
    const ScreenPoint corner = WindowPlacement::home(screenRect(followedScreen_->geometry()),
                                                     screenRect(followedScreen_->availableGeometry()),
                                                     outer.width(), outer.height());
    return {corner.x + frame.left(), corner.y + frame.top()};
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
    if (!waylandStates_ && WaylandWindowStates::needed())
        waylandStates_ = new WaylandWindowStates(this, WaylandWindowStates::Role::MainWindow);
}

void Form1::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    // Only the window system moves us spontaneously: the window manager when
    // it adds its frame, or a user whose window manager ignored our hints.
    // Our own return arriving home settles things; our other moves are ours.
    if (isMinimized())
        return;
    const bool home = isHome();
    if (event->spontaneous() || home)
        take(placement_.disturbed(home));
    if (home && canPlaceItself_)
        dialog_.centreOnOwner();
}

void Form1::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (event->spontaneous() && !isMinimized())
        take(placement_.disturbed(isHome()));
}

void Form1::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Maximized, full screen, or restored from the task bar after whatever
    // happened meanwhile.
    if (event->type() == QEvent::WindowStateChange && isVisible() && !isMinimized())
        take(placement_.disturbed(isHome()));
}

void Form1::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    // The first paint comes after the window manager has framed the window,
    // so only now is the frame's size known and the centring can include it.
    if (!centredWithFrame_) {
        centredWithFrame_ = true;
        homeChanged();
        // The dialogs use the application's font, which nothing on the form
        // does. Loading it while the user reads the window, rather than on the
        // first press of the button, makes the first dialog open sooner.
        QTimer::singleShot(0, this, [] { QFontMetrics(QApplication::font()).height(); });
    }
}

bool Form1::isHome() const
{
    const QSize platformSize = windowHandle() ? windowHandle()->geometry().size() : size();
    const bool normal = !(windowState() & enlarged) && size() == clientSize() && platformSize == clientSize();
    return normal && (!canPlaceItself_ || geometry().topLeft() == homePosition());
}

void Form1::take(WindowPlacement::Step step)
{
    switch (step) {
    case WindowPlacement::Step::Rest:
        movesQuiet_.stop();
        break;
    case WindowPlacement::Step::WaitForQuiet:
        movesQuiet_.start(); // again from the start while the moves go on
        break;
    case WindowPlacement::Step::GoHome:
        movesQuiet_.stop();
        returnHomeLater();
        break;
    }
}

void Form1::homeChanged()
{
    if (isVisible() && !isMinimized())
        take(placement_.homeChanged(isHome()));
}

void Form1::returnHomeLater()
{
    // Moving back from inside an event handler would fight the window
    // manager mid-configure: do it once the event loop is free again.
    if (returnHomePending_)
        return;
    returnHomePending_ = true;
    QTimer::singleShot(0, this, &Form1::returnHome);
}

void Form1::returnHome()
{
    returnHomePending_ = false;
    if (isMinimized())
        return; // restoring it is a state change, which brings it back
    if (isHome()) {
        take(placement_.disturbed(true));
        return;
    }
    if (windowState() & enlarged) {
        setWindowState(windowState() & ~enlarged);
        // A Wayland client keeps the size it is configured with until the
        // compositor has applied the normal state (WaylandWindowStates).
        if (!canPlaceItself_) {
            movesQuiet_.start();
            return;
        }
    }
    if (windowHandle())
        windowHandle()->resize(clientSize());
    else
        resize(clientSize());
    if (canPlaceItself_)
        placeAt(homePosition());
    // A window manager may carry out a state change and our requests in
    // either order: look again once things have been quiet.
    movesQuiet_.start();
}

} // namespace tarvex
