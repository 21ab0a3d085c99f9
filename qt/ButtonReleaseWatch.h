#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

#include <cstdint>

namespace tarvex {

// Whether the mouse's buttons are held down, and when they are let go, on
// X11, where another client holds the pointer: a window manager moving a
// window by its title bar. Its release then reaches that client alone; it
// reaches this as an XInput raw event, which no grab withholds. Watched only
// from watch() until that release: nothing is listened to otherwise.
//
// On other platforms no button is ever held, and nothing is watched.
class ButtonReleaseWatch : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT

public:
    explicit ButtonReleaseWatch(QObject *parent);
    ~ButtonReleaseWatch() override;

    // Whether a mouse button is held down now, wherever the pointer is.
    bool buttonHeld() const;

    // released(), once, when no button is held any more (at once where
    // none is held now). Where the X server has no XInput, the release
    // cannot be seen: released() comes at once, and the caller looks again
    // whether a button is held.
    void watch();

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

signals:
    void released();

private:
    void select(bool rawReleases);
    void stopWhenReleased();

    void *connection_ = nullptr; // xcb_connection_t, where the platform is X11
    std::uint32_t root_ = 0;
    std::uint8_t inputExtension_ = 0; // XInput's major opcode; 0 without it
    bool watching_ = false; // raw releases selected
    bool armed_ = false;    // released() owed
};

} // namespace tarvex
