#include "KeyRepeatFilter.h"

#include <QKeyEvent>

#include <xcb/xcb.h>

namespace tarvex {
namespace {

// The keys that press the button or answer a dialog.
bool answers(const QKeyEvent *key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Escape;
}

} // namespace

bool KeyRepeatFilter::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    // Key press and release events share one layout.
    const auto *key = static_cast<const xcb_key_press_event_t *>(message);
    if ((event->response_type & 0x7f) == XCB_KEY_RELEASE)
        releasedAt_[key->detail] = key->time;
    else if ((event->response_type & 0x7f) == XCB_KEY_PRESS)
        repeated_[key->detail] = key->time == releasedAt_.value(key->detail);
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
    // X repeats a held key as a release and a press at the same moment. Qt
    // marks the pair a repeat only where the press has already arrived when
    // it reads the release, which a busy moment or a change of focus can
    // defeat; no hand releases and presses again within one millisecond.
    // Where the key events carry their moment, they tell; Qt's xcb key
    // presses carry none, so there the X events themselves, seen before Qt
    // hands them to a window, tell.
    const bool repeatedPress =
        (event->type() == QEvent::KeyPress && key->timestamp() != 0
         && key->timestamp() == releasedAtMoment_.value(key->key()))
        || (key->nativeScanCode() != 0 && repeated_.value(key->nativeScanCode()));
    if (key->isAutoRepeat() || repeatedPress)
        return true;
    return QObject::eventFilter(watched, event);
}

} // namespace tarvex
