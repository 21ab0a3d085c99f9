#include "ButtonReleaseWatch.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>
#include <xcb/xinput.h>

#include <cstdlib>

namespace tarvex {
namespace {

constexpr std::uint16_t anyButton = XCB_BUTTON_MASK_1 | XCB_BUTTON_MASK_2 | XCB_BUTTON_MASK_3 | XCB_BUTTON_MASK_4
                                    | XCB_BUTTON_MASK_5;

} // namespace

ButtonReleaseWatch::ButtonReleaseWatch(QObject *parent) : QObject(parent)
{
    const auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection() || QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    auto *connection = x11->connection();
    connection_ = connection;
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    // Qt has announced the XInput 2 version it speaks on this connection;
    // raw events need 2.1, which every X server of the last decade has.
    if (const xcb_query_extension_reply_t *input = xcb_get_extension_data(connection, &xcb_input_id);
        input && input->present)
        inputExtension_ = input->major_opcode;
}

ButtonReleaseWatch::~ButtonReleaseWatch()
{
    if (watching_)
        select(false);
}

bool ButtonReleaseWatch::buttonHeld() const
{
    if (!connection_)
        return false;
    auto *connection = static_cast<xcb_connection_t *>(connection_);
    xcb_query_pointer_reply_t *pointer = xcb_query_pointer_reply(connection, xcb_query_pointer(connection, root_), nullptr);
    const bool held = pointer && (pointer->mask & anyButton);
    std::free(pointer);
    return held;
}

void ButtonReleaseWatch::watch()
{
    armed_ = true;
    if (!watching_ && connection_ && inputExtension_) {
        watching_ = true;
        QCoreApplication::instance()->installNativeEventFilter(this);
        select(true);
    }
    // Let go before the watch began, or nothing to watch with: said now,
    // once the caller has returned.
    QTimer::singleShot(0, this, &ButtonReleaseWatch::stopWhenReleased);
}

void ButtonReleaseWatch::select(bool rawReleases)
{
    auto *connection = static_cast<xcb_connection_t *>(connection_);
    // For the master devices alone: Qt keeps its own selection on the root
    // window for all devices, which this leaves as it is.
    struct {
        xcb_input_event_mask_t head;
        std::uint32_t mask;
    } selection{{XCB_INPUT_DEVICE_ALL_MASTER, 1}, rawReleases ? std::uint32_t{XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_RELEASE} : 0u};
    xcb_input_xi_select_events(connection, root_, 1, &selection.head);
    xcb_flush(connection);
}

void ButtonReleaseWatch::stopWhenReleased()
{
    if (!armed_)
        return; // said already, for the releases that came with it
    if (watching_ && buttonHeld())
        return; // another button still down; its release comes as well
    armed_ = false;
    if (watching_) {
        watching_ = false;
        select(false);
        QCoreApplication::instance()->removeNativeEventFilter(this);
    }
    emit released();
}

bool ButtonReleaseWatch::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (!watching_ || eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_ge_generic_event_t *>(message);
    if ((event->response_type & 0x7F) != XCB_GE_GENERIC || event->extension != inputExtension_
        || event->event_type != XCB_INPUT_RAW_BUTTON_RELEASE)
        return false;
    // Qt has no use for raw events; the release is looked at once the event
    // has been handled, when the server's state has caught up with it.
    QTimer::singleShot(0, this, &ButtonReleaseWatch::stopWhenReleased);
    return true;
}

} // namespace tarvex
