/*
 * Watches the application's raw X11 events for the window manager's close message to one window,
 * and runs a callback if a modal window is open at that moment. The constructor looks up the two
 * atoms that identify the message and registers the filter; without an X11 connection it does
 * neither. The filter only observes.
 */
#include "BlockedCloseFilter.h"

#include "X11Atom.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <utility>

namespace tarvex {

BlockedCloseFilter::BlockedCloseFilter(QWidget *window, std::function<void()> closeRequested)
    : window_(window), closeRequested_(std::move(closeRequested))
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return;
    protocolsAtom_ = x11Atom(x11->connection(), "WM_PROTOCOLS");
    deleteWindowAtom_ = x11Atom(x11->connection(), "WM_DELETE_WINDOW");
    QCoreApplication::instance()->installNativeEventFilter(this);
}

BlockedCloseFilter::~BlockedCloseFilter()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool BlockedCloseFilter::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t" || deleteWindowAtom_ == XCB_ATOM_NONE)
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    // The top bit marks events sent by another client, as close messages are, so it is masked off
    // before comparing.
    if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
        return false;
    const auto *client = static_cast<const xcb_client_message_event_t *>(message);
    if (client->type != protocolsAtom_ || client->data.data32[0] != deleteWindowAtom_
        || client->window != static_cast<xcb_window_t>(window_->winId()))
        return false;
    // Only where Qt would drop it; an unblocked window closes as usual.
    if (QGuiApplication::modalWindow())
        closeRequested_();
    // Qt still gets the message, so an unblocked window closes through Qt alone.
    return false;
}

} // namespace tarvex
