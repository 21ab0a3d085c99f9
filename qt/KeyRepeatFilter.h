#pragma once

#include <QHash>
#include <QObject>

namespace tarvex {

// Takes one activation per press of Return or Enter, not one per key repeat:
// a held Return would otherwise click the button and then accept each dialog
// with an empty answer, adding junk results toward the ten. Likewise one
// cancel per press of Escape, which would otherwise cancel both dialogs.
// Installed on the application, it covers the form and its dialogs alike;
// other keys repeat as usual.
class KeyRepeatFilter : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QHash<int, quint64> releasedAt_; // the X server's time of each key's last release
};

} // namespace tarvex
