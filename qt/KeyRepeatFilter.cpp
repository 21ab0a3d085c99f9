#include "KeyRepeatFilter.h"

#include <QGuiApplication>
#include <QKeyEvent>

#include <xcb/xcb.h>
// xkb.h names a member "explicit", which C++ keeps for itself.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit

#include <cstdlib>
#include <memory>

namespace tarvex {
namespace {

// The keys that press the button or answer a dialog.
bool answers(const QKeyEvent *key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Escape;
}

// Qt's connection to the X server, where the window is on one (the
// offscreen platform offers the same interface with no connection).
xcb_connection_t *xcbConnection()
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 && QGuiApplication::platformName() == QLatin1String("xcb") ? x11->connection() : nullptr;
}

} // namespace

KeyRepeatFilter::KeyRepeatFilter(QObject *parent) : QObject(parent)
{
    // X repeats a held key as a release and a press of one moment, and Qt,
    // which reads X's events on a thread of its own, can hand on the
    // release before the press has arrived: then a held Space clicks the
    // button at its first repeat instead of at its release, and its repeats
    // type into the dialog that opens. With detectable repeats, which Qt
    // does not ask for, X sends held keys' repeats as presses alone, and a
    // key's release only when it is let go.
    xcb_connection_t *connection = xcbConnection();
    if (!connection)
        return;
    // Qt has already taken the XKB extension into use on its connection.
    const xcb_xkb_per_client_flags_cookie_t asked = xcb_xkb_per_client_flags(
        connection, XCB_XKB_ID_USE_CORE_KBD, XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT,
        XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT, 0, 0, 0);
    std::free(xcb_xkb_per_client_flags_reply(connection, asked, nullptr));
    takeKeysHeldNow();
}

void KeyRepeatFilter::takeKeysHeldNow()
{
    // A key held down while the keyboard came to one of our windows: its
    // repeats are no presses of ours.
    xcb_connection_t *connection = xcbConnection();
    if (!connection)
        return;
    const std::unique_ptr<xcb_query_keymap_reply_t, decltype(&std::free)> keys(
        xcb_query_keymap_reply(connection, xcb_query_keymap(connection), nullptr), &std::free);
    if (!keys)
        return;
    held_.clear();
    for (quint32 keycode = 8; keycode < 256; ++keycode)
        if (keys->keys[keycode / 8] & (1u << (keycode % 8)))
            held_[keycode] = true;
}

bool KeyRepeatFilter::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    // Key press and release events share one layout.
    const auto *key = static_cast<const xcb_key_press_event_t *>(message);
    switch (event->response_type & 0x7f) {
    case XCB_KEY_PRESS:
        // A press of a key that is already down is a detectable repeat; one
        // of the same moment as its release, a repeat as X sends it where
        // repeats cannot be detected.
        repeated_[key->detail] = held_.value(key->detail) || key->time == releasedAt_.value(key->detail);
        held_[key->detail] = true;
        break;
    case XCB_KEY_RELEASE:
        held_[key->detail] = false;
        releasedAt_[key->detail] = key->time;
        break;
    case XCB_FOCUS_IN:
        // What was let go while another program had the keyboard, or is
        // still held, X told that program alone.
        takeKeysHeldNow();
        break;
    default:
        break;
    }
    return false;
}

bool KeyRepeatFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease
        && event->type() != QEvent::ShortcutOverride)
        return QObject::eventFilter(watched, event);
    const auto *key = static_cast<const QKeyEvent *>(event);
    if (!answers(key))
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::KeyRelease) {
        if (!key->isAutoRepeat())
            releasedAtMoment_[key->key()] = key->timestamp();
        return QObject::eventFilter(watched, event);
    }
    // Qt marks a repeat only where it saw X's release and press of one
    // moment together, which a busy moment or a change of focus can defeat,
    // and never a detectable repeat; no hand releases and presses again
    // within one millisecond. Where the key events carry their moment, they
    // tell; Qt's xcb key presses carry none, so there the X events
    // themselves, seen before Qt hands them to a window, tell.
    const bool repeatedPress =
        (event->type() == QEvent::KeyPress && key->timestamp() != 0
         && key->timestamp() == releasedAtMoment_.value(key->key()))
        || (key->nativeScanCode() != 0 && repeated_.value(key->nativeScanCode()));
    if (key->isAutoRepeat() || repeatedPress)
        return true;
    return QObject::eventFilter(watched, event);
}

} // namespace tarvex
