#pragma once

#include <QAbstractNativeEventFilter>
#include <QMargins>
#include <QObject>

#include <optional>

class QWidget;

namespace tarvex {

// The frame an X11 window manager draws around a window, as it reports it in
// _NET_FRAME_EXTENTS, watched as it changes. Qt reads the frame once, right
// after showing, and keeps what it read even where the window manager
// reports the frame only later; this keeps up. Asked for before the window
// is mapped, most window managers report the frame early enough to place the
// window right the first time. Does nothing on other platforms.
class FrameExtents : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT

public:
    explicit FrameExtents(QWidget *window);
    ~FrameExtents() override;

    // Asks the window manager for the frame it will draw (_NET_REQUEST_FRAME_EXTENTS).
    void request();

    // The frame as last reported; nothing until the window manager has.
    std::optional<QMargins> margins() const { return margins_; }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

signals:
    void changed();

private:
    void read();

    QWidget *window_;
    void *connection_ = nullptr; // xcb_connection_t, where the platform is X11
    unsigned extentsAtom_ = 0;
    unsigned requestAtom_ = 0;
    std::optional<QMargins> margins_;
};

} // namespace tarvex
