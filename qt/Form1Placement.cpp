#include "Form1Placement.h"

#include "ButtonReleaseWatch.h"
#include "FrameExtents.h"
#include "WaylandWindowStates.h"
#include "WindowManagerHints.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace tarvex {
namespace {

constexpr Qt::WindowStates enlarged = Qt::WindowMaximized | Qt::WindowFullScreen;

ScreenRect screenRect(const QRect &rect)
{
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}

} // namespace

Form1Placement::Form1Placement(QWidget *form)
    : QObject(form),
      form_(form),
      frameExtents_(new FrameExtents(form)),
      buttonRelease_(new ButtonReleaseWatch(this)),
      canPlaceItself_(!WaylandWindowStates::needed())
{
    movesQuiet_.setSingleShot(true);
    movesQuiet_.setInterval(WindowPlacement::quietMilliseconds);
    connect(&movesQuiet_, &QTimer::timeout, this,
            [this] { take(policy_.quiet(isHome(), buttonRelease_->buttonHeld())); });
    connect(buttonRelease_, &ButtonReleaseWatch::released, this, [this] {
        if (form_->isVisible() && !form_->isMinimized())
            take(policy_.released(isHome()));
    });
    // The frame's size is part of where home is: when the window manager
    // reports it, or a new one, home moves and the window with it.
    connect(frameExtents_, &FrameExtents::changed, this, &Form1Placement::homeChanged);
}

void Form1Placement::followPrimaryScreen()
{
    followScreen(QGuiApplication::primaryScreen());
    connect(qGuiApp, &QGuiApplication::primaryScreenChanged, this, [this](QScreen *primary) {
        followScreen(primary);
        homeChanged();
    });
}

QSize Form1Placement::clientSize() const
{
    return {form1::pixels(form1::clientWidth, dotsPerInch_), form1::pixels(form1::clientHeight, dotsPerInch_)};
}

void Form1Placement::readDotsPerInch()
{
    dotsPerInch_ = followedScreen_ ? qRound(followedScreen_->logicalDotsPerInch()) : form1::dotsPerInch;
    if (dotsPerInch_ <= 0)
        dotsPerInch_ = form1::dotsPerInch;
    emit dotsPerInchChanged(dotsPerInch_);
}

void Form1Placement::followScreen(QScreen *screen)
{
    if (followedScreen_)
        disconnect(followedScreen_, nullptr, this, nullptr);
    followedScreen_ = screen;
    if (screen) {
        form_->setScreen(screen);
        // A new resolution, a panel that comes or goes, a new scale: home
        // moves, and with a new scale the window's size too.
        connect(screen, &QScreen::geometryChanged, this, &Form1Placement::homeChanged);
        connect(screen, &QScreen::availableGeometryChanged, this, &Form1Placement::homeChanged);
        connect(screen, &QScreen::logicalDotsPerInchChanged, this, [this] {
            readDotsPerInch();
            homeChanged();
        });
    }
    readDotsPerInch();
}

QPoint Form1Placement::homePosition() const
{
    if (!followedScreen_)
        return form_->geometry().topLeft();
    QMargins frame = form_->windowHandle() ? form_->windowHandle()->frameMargins() : QMargins();
    if (const std::optional<QMargins> reported = frameExtents_->margins()) {
        // The window manager reports device pixels; the window is placed in
        // logical ones.
        const qreal ratio = form_->devicePixelRatioF();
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

void Form1Placement::placeAt(const QPoint &clientPosition)
{
    // Positions here are the client area's, which X11's static gravity keeps
    // exact whatever frame the window manager draws; QWidget::move() would
    // place the frame, whose size is not known before the window is mapped.
    if (form_->windowHandle())
        form_->windowHandle()->setPosition(clientPosition);
    else
        form_->move(clientPosition);
}

void Form1Placement::shown(bool spontaneous)
{
    if (spontaneous)
        return; // restored from the task bar: nothing to set up
    // Before the window is mapped: most window managers then report their
    // frame in time for the first placement to be the right one.
    frameExtents_->request();
    placeAt(homePosition());
    restrictWindowManagerFunctions(form_);
    if (!waylandStates_ && WaylandWindowStates::needed()) {
        waylandStates_ = new WaylandWindowStates(form_, WaylandWindowStates::Role::MainWindow);
        // After the window has been laid out anew, which fixes its size.
        connect(this, &Form1Placement::dotsPerInchChanged, waylandStates_, &WaylandWindowStates::sizeFixed);
    }
}

void Form1Placement::moved(bool spontaneous)
{
    // Only the window system moves us spontaneously: the window manager when
    // it adds its frame, or a user whose window manager ignored our hints.
    // Our own return arriving home settles things; our other moves are ours.
    if (form_->isMinimized())
        return;
    const bool home = isHome();
    if (spontaneous || home)
        take(policy_.disturbed(home));
    if (home && canPlaceItself_)
        emit arrivedHome();
}

void Form1Placement::resized(bool spontaneous)
{
    if (spontaneous && !form_->isMinimized())
        take(policy_.disturbed(isHome()));
}

void Form1Placement::stateChanged()
{
    // Maximized, full screen, or restored from the task bar after whatever
    // happened meanwhile.
    if (form_->isVisible() && !form_->isMinimized())
        take(policy_.disturbed(isHome()));
}

void Form1Placement::framed()
{
    homeChanged();
}

bool Form1Placement::isHome() const
{
    const QSize platformSize = form_->windowHandle() ? form_->windowHandle()->geometry().size() : form_->size();
    const bool normal =
        !(form_->windowState() & enlarged) && form_->size() == clientSize() && platformSize == clientSize();
    return normal && (!canPlaceItself_ || form_->geometry().topLeft() == homePosition());
}

void Form1Placement::take(WindowPlacement::Step step)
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
    case WindowPlacement::Step::WaitForRelease:
        movesQuiet_.stop();
        buttonRelease_->watch();
        break;
    }
}

void Form1Placement::homeChanged()
{
    if (form_->isVisible() && !form_->isMinimized())
        take(policy_.homeChanged(isHome()));
}

void Form1Placement::returnHomeLater()
{
    // Moving back from inside an event handler would fight the window
    // manager mid-configure: do it once the event loop is free again.
    if (returnHomePending_)
        return;
    returnHomePending_ = true;
    QTimer::singleShot(0, this, &Form1Placement::returnHome);
}

void Form1Placement::returnHome()
{
    returnHomePending_ = false;
    if (form_->isMinimized())
        return; // restoring it is a state change, which brings it back
    if (isHome()) {
        take(policy_.disturbed(true));
        return;
    }
    if (form_->windowState() & enlarged) {
        form_->setWindowState(form_->windowState() & ~enlarged);
        // A Wayland client keeps the size it is configured with until the
        // compositor has applied the normal state (WaylandWindowStates).
        if (!canPlaceItself_) {
            movesQuiet_.start();
            return;
        }
    }
    if (form_->windowHandle())
        form_->windowHandle()->resize(clientSize());
    else
        form_->resize(clientSize());
    if (canPlaceItself_)
        placeAt(homePosition());
    // A window manager may carry out a state change and our requests in
    // either order: look again once things have been quiet.
    movesQuiet_.start();
}

} // namespace tarvex
