#include "KeyRepeatFilter.h"

#include <QKeyEvent>

namespace tarvex {
namespace {

// The keys that press the button or answer a dialog.
bool answers(const QKeyEvent *key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Escape;
}

} // namespace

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
            releasedAt_[key->key()] = key->timestamp();
        return QObject::eventFilter(watched, event);
    }
    // X repeats a held key as a release and a press at the same moment. Qt
    // marks the pair a repeat only where the press has already arrived when
    // it reads the release, which a busy moment or a change of focus can
    // defeat; no hand releases and presses again within one millisecond.
    const bool repeatedPress = event->type() == QEvent::KeyPress && key->timestamp() != 0
                               && key->timestamp() == releasedAt_.value(key->key());
    if (key->isAutoRepeat() || repeatedPress)
        return true;
    return QObject::eventFilter(watched, event);
}

} // namespace tarvex
