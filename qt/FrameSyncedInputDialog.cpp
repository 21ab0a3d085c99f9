#include "FrameSyncedInputDialog.h"

#include "WaylandWindowStates.h"

#include <QEvent>
#include <QWindow>

namespace tarvex {

void FrameSyncedInputDialog::done(int result)
{
    QWindow *window = windowHandle();
    if (!WaylandWindowStates::needed() || !window || !isVisible() || !window->isExposed()) {
        closing_.reset();
        QInputDialog::done(result);
        return;
    }
    if (closing_)
        return; // the first answer stands, as it would have closed the dialog
    closing_ = result;
    window->installEventFilter(this);
    window->requestUpdate();
}

bool FrameSyncedInputDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (closing_ && watched == windowHandle()) {
        if (event->type() == QEvent::UpdateRequest) {
            // Delivered from the frame callback's own handling, with no
            // callback pending: nothing is drawn any more, the dialog closes.
            closeNow();
            return true;
        }
        if (event->type() == QEvent::Expose && !windowHandle()->isExposed()) {
            // The compositor stopped sending frames (Qt's frame-callback
            // timeout): none will come to close at.
            closeNow();
            return false;
        }
    }
    return QInputDialog::eventFilter(watched, event);
}

void FrameSyncedInputDialog::closeNow()
{
    const int result = *closing_;
    closing_.reset();
    windowHandle()->removeEventFilter(this);
    QInputDialog::done(result);
}

} // namespace tarvex
