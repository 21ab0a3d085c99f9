#pragma once

#include <QAbstractNativeEventFilter>
#include <QHash>
#include <QObject>

namespace tarvex {

// Takes one activation per press of Return or Enter, not one per key repeat:
// a held Return would otherwise click the button and then accept each dialog
// with an empty answer, adding junk results toward the ten. Likewise one
// cancel per press of Escape, which would otherwise cancel both dialogs.
// Installed on the application, it covers the form and its dialogs alike;
// other keys repeat as usual. As a native filter too, it sees each X key
// event before Qt hands it to a window.
class KeyRepeatFilter : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT

public:
    explicit KeyRepeatFilter(QObject *parent);

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void takeKeysHeldNow();

    QHash<int, quint64> releasedAtMoment_; // each key's last release as its event said, by Qt key
    QHash<quint32, quint32> releasedAt_;   // the X server's time of each key's last release, by keycode
    QHash<quint32, bool> held_;            // which keys are down, by keycode, as far as X has told us
    QHash<quint32, bool> repeated_;        // whether each key's last press was one of X's repeats
};

} // namespace tarvex
