#pragma once

#include <QAbstractNativeEventFilter>

#include <functional>

class QWidget;

namespace tarvex {

// Qt drops a close request to a window that a modal dialog blocks: the
// window manager's close button on the form, while a dialog is open, would
// do nothing. This filter sees the X11 request (WM_DELETE_WINDOW) before Qt
// drops it and passes it on, so that the form can end the program. Wayland's
// close request reaches Qt alone and stays dropped.
class BlockedCloseFilter : public QAbstractNativeEventFilter {
public:
    BlockedCloseFilter(QWidget *window, std::function<void()> closeRequested);
    ~BlockedCloseFilter() override;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    QWidget *window_;
    std::function<void()> closeRequested_;
    unsigned protocolsAtom_ = 0;
    unsigned deleteWindowAtom_ = 0;
};

} // namespace tarvex
