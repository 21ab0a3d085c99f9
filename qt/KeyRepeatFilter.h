#pragma once

#include <QObject>

namespace tarvex {

// Takes one activation per press of Return or Enter, not one per key repeat:
// a held Return would otherwise click the button and then accept each dialog
// with an empty answer, adding junk results toward the ten. Installed on the
// application, it covers the form and its dialogs alike; other keys repeat
// as usual.
class KeyRepeatFilter : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    quint64 releasedAt_ = 0; // the X server's time of the last release of Return
};

} // namespace tarvex
