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
// its connection (Weston ends it). Such a state can come at any time, from
// the compositor's own keys, gestures and rules too, and Qt takes a
// configured size only up to the window's maximum before the window hears
// of the state. So the window has no maximum: while enlarged it takes the
// configured size, its contents staying as they are in its top-left
// corner; in the normal state it declines any other size than its fixed
// one, which its minimum holds, as xdg-shell lets a client do there.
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

    // To be called once the window's size has been fixed anew (laid out for
    // another scale, say): its minimum holds the size, its maximum is
    // lifted again.
    void sizeFixed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void requested(Qt::WindowState state);
    void backToNormal();
    void backToFixedSize();
    void showAgain();

    QWidget *widget_;
    QWindow *window_;
    Role role_;
};

} // namespace tarvex
