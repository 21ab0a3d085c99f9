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
    // What is asked for, by the title bar's boxes as by the program: at once,
    // before the compositor answers.
    connect(window_, &QWindow::windowStateChanged, this, &WaylandWindowStates::requested);
    // What the compositor has applied comes as an event from the platform.
    window_->installEventFilter(this);
}

void WaylandWindowStates::requested(Qt::WindowState state)
{
    if (state == Qt::WindowMaximized || state == Qt::WindowFullScreen) {
        // The configured size must be taken as it comes.
        widget_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else if (state == Qt::WindowMinimized && role_ == Role::Dialog) {
        QTimer::singleShot(0, this, &WaylandWindowStates::showAgain);
    }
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
            // The normal state again: so the fixed size, which the minimum
            // still holds.
            widget_->setMaximumSize(widget_->minimumSize());
        }
    }
    return QObject::eventFilter(watched, event);
}

void WaylandWindowStates::backToNormal()
{
    if (window_->windowStates() & enlarged)
        window_->setWindowStates(window_->windowStates() & ~enlarged);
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
