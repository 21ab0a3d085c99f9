#include "WaylandWindowStates.h"

#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QWindowStateChangeEvent>
#include <qpa/qplatformwindow.h>

namespace tarvex {
namespace {

constexpr Qt::WindowStates enlarged = Qt::WindowMaximized | Qt::WindowFullScreen;

} // namespace

bool WaylandWindowStates::needed()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

WaylandWindowStates::WaylandWindowStates(QWidget *window, Role role)
    : QObject(window), widget_(window), window_(window->windowHandle()), role_(role)
{
    if (!needed() || !window_)
        return;
    // The compositor may configure the window maximized or full screen at
    // any time, by a key, a gesture or a rule as by the title bar's boxes,
    // and Qt takes the configured size only up to the window's maximum:
    // by the time the state reaches the window, Qt has already answered at
    // the size it kept. So no maximum here; in the normal state the fixed
    // size, which the minimum still holds, is taken back.
    sizeFixed();
    // What is asked for, by the title bar's boxes as by the program: at once,
    // before the compositor answers.
    connect(window_, &QWindow::windowStateChanged, this, &WaylandWindowStates::requested);
    // What the compositor has applied comes as an event from the platform.
    window_->installEventFilter(this);
}

void WaylandWindowStates::requested(Qt::WindowState state)
{
    if (state == Qt::WindowMinimized && role_ == Role::Dialog)
        QTimer::singleShot(0, this, &WaylandWindowStates::showAgain);
}

bool WaylandWindowStates::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == window_ && event->type() == QEvent::WindowStateChange && event->spontaneous()) {
        // The state the compositor has applied, now the window's.
        const Qt::WindowStates applied = window_->windowStates();
        if (applied & enlarged) {
            // Taken at the configured size.
            if (role_ == Role::Dialog)
                QTimer::singleShot(0, this, &WaylandWindowStates::backToNormal);
        } else if (!(applied & Qt::WindowMinimized)) {
            QTimer::singleShot(0, this, &WaylandWindowStates::backToFixedSize);
        }
    } else if (watched == window_ && event->type() == QEvent::Resize && !(window_->windowStates() & enlarged)) {
        // A size the compositor suggests in the normal state (a drag on
        // an edge, say) is the client's to decline.
        QTimer::singleShot(0, this, &WaylandWindowStates::backToFixedSize);
    }
    return QObject::eventFilter(watched, event);
}

void WaylandWindowStates::backToNormal()
{
    if (window_->windowStates() & enlarged)
        window_->setWindowStates(window_->windowStates() & ~enlarged);
}

void WaylandWindowStates::sizeFixed()
{
    if (needed() && window_)
        widget_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

void WaylandWindowStates::backToFixedSize()
{
    if (!(window_->windowStates() & (enlarged | Qt::WindowMinimized)) && widget_->size() != widget_->minimumSize())
        widget_->resize(widget_->minimumSize());
}

void WaylandWindowStates::showAgain()
{
    // Hidden by the compositor, with no way to ask for it back but to map
    // the window anew; the widget itself stays shown, and a dialog open.
    if (QPlatformWindow *platformWindow = window_->handle()) {
        platformWindow->setVisible(false);
        platformWindow->setVisible(true);
    }
    window_->setWindowStates(window_->windowStates() & ~Qt::WindowMinimized);
}

} // namespace tarvex
