/*
 * Keeps the frame size last reported for one X11 window and signals when it changes. The
 * constructor stores Qt's X11 connection and registers an event filter; request() asks the window
 * manager, whose answer arrives as a property change on the window. The filter picks out that
 * change and has read() fetch the new value into margins_. Without X11, connection_ stays null and
 * request() returns at once.
 */
#include "FrameExtents.h"

#include "X11Atom.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>

namespace tarvex {

FrameExtents::FrameExtents(QWidget *window) : QObject(window), window_(window)
{
    const auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return;
    auto *connection = x11->connection();
    connection_ = connection;
    extentsAtom_ = x11Atom(connection, "_NET_FRAME_EXTENTS");
    requestAtom_ = x11Atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    QCoreApplication::instance()->installNativeEventFilter(this);
}

FrameExtents::~FrameExtents()
{
    if (connection_ && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

void FrameExtents::request()
{
    if (!connection_ || requestAtom_ == XCB_ATOM_NONE)
        return;
    auto *connection = static_cast<xcb_connection_t *>(connection_);
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = static_cast<xcb_window_t>(window_->winId());
    event.type = requestAtom_;
    // Sent to the root window with the masks a window manager listens on, since the request is for
    // it and not for the window named inside.
    xcb_send_event(connection, 0, screen->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&event));
    xcb_flush(connection);
    // This read emits no changed(), so a caller should look at margins() after request().
    read(); // a window manager may have answered an earlier request
}

void FrameExtents::read()
{
    auto *connection = static_cast<xcb_connection_t *>(connection_);
    const xcb_get_property_cookie_t cookie = xcb_get_property(
        connection, 0, static_cast<xcb_window_t>(window_->winId()), extentsAtom_, XCB_ATOM_CARDINAL, 0, 4);
    xcb_get_property_reply_t *reply = xcb_get_property_reply(connection, cookie, nullptr);
    if (!reply)
        return;
    // Four 32-bit values make 16 bytes. A property not yet set fails this test and leaves margins_
    // as it was.
    if (reply->format == 32 && xcb_get_property_value_length(reply) == 16) {
        // QMargins takes left, top, right, bottom, so reported values 1, 2, 30, 4 become
        // QMargins(1, 30, 2, 4).
        const auto *extents = static_cast<const std::uint32_t *>(xcb_get_property_value(reply));
        // left, right, top, bottom
        margins_ = QMargins(int(extents[0]), int(extents[2]), int(extents[1]), int(extents[3]));
    }
    std::free(reply);
}

bool FrameExtents::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    // Calling winId() on a widget without a native window would create one, so that is ruled out
    // first.
    if (eventType != "xcb_generic_event_t" || !window_->testAttribute(Qt::WA_WState_Created))
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & 0x7F) != XCB_PROPERTY_NOTIFY)
        return false;
    const auto *property = reinterpret_cast<const xcb_property_notify_event_t *>(event);
    if (property->atom != extentsAtom_ || property->window != static_cast<xcb_window_t>(window_->winId()))
        return false;
    const std::optional<QMargins> before = margins_;
    read();
    if (margins_ != before)
        emit changed();
    return false; // Qt may want it too
}

} // namespace tarvex
