#pragma once

#include <QObject>

class QWidget;
class QWindow;

namespace tarvex {

// A fixed-size top-level window as a native Wayland client keeps it, for the
// title bar that Qt draws there, whose boxes ask the compositor to maximize
// or minimize whatever the window's hints say.
//
// xdg-shell makes a client take the size it is configured with while
// maximized or full screen; a client that keeps its own size instead loses
// its connection (Weston ends it). So while such a state is asked for, the
// window may take any size, its contents staying as they are in its
// top-left corner; once the compositor has applied the normal state again,
// the fixed size comes back.
//
// Who asks for the normal state again depends on the window: the main
// window's own placement does (Form1, WindowPlacement), for a dialog this
// does, once the compositor has applied the enlarged state. A minimized
// window cannot be asked back on Wayland: a dialog, which the window
// behind it waits for, is shown anew at once; the main window may stay
// minimized.
//
// Does nothing on other platforms, where window managers keep to the hints.
class WaylandWindowStates : public QObject {
    Q_OBJECT

public:
    enum class Role { MainWindow, Dialog };

    // For `window`, a top-level widget with a fixed size (its minimum and
    // maximum), once it has its native window.
    WaylandWindowStates(QWidget *window, Role role);

    // Whether the platform is Wayland, where this is needed.
    static bool needed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void requested(Qt::WindowState state);
    void backToNormal();
    void showAgain();

    QWidget *widget_;
    QWindow *window_;
    Role role_;
};

} // namespace tarvex
