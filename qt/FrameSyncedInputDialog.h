#pragma once

#include <QInputDialog>

#include <optional>

namespace tarvex {

// A QInputDialog that, as a native Wayland client, closes once the
// compositor has shown its last frame, not while that frame's callback may
// still be on its way.
//
// Qt 6.4 (Debian 12's) destroys a window's pending frame callback when the
// window is hidden, on the main thread, while its frame-event thread may be
// destroying the same callback as it arrives: the program then aborts in
// libwayland (wl_proxy_unref). A dialog's close is such a hiding, at every
// answer. Asked to close, this waits for the window's next update request,
// which Qt delivers only once the frame callback has come and gone, and
// closes there, before anything is drawn again; where the window shows no
// frames (not exposed), at once.
//
// Elsewhere, and where the window is not shown, it closes at once, as any
// QInputDialog.
class FrameSyncedInputDialog : public QInputDialog {
    Q_OBJECT

public:
    using QInputDialog::QInputDialog;

    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void closeNow();

    std::optional<int> closing_; // the result asked for, until the close
};

} // namespace tarvex
