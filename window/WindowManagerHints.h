#pragma once

class QWidget;

namespace tarvex {

// Asks an X11 window manager to offer only "minimize" and "close" for the
// window: no move, no resize, no maximize. Qt's own window flags always ask
// for move and resize, so this overwrites the _MOTIF_WM_HINTS property Qt
// set. Call after the native window exists and before it is shown. Does
// nothing on other platforms.
void restrictWindowManagerFunctions(QWidget *window);

// Whether a window-system connection can be had: false when neither DISPLAY
// nor WAYLAND_DISPLAY is set, or when the X display named by DISPLAY cannot
// be reached and there is no Wayland display either. A platform chosen
// explicitly through QT_QPA_PLATFORM is trusted.
bool displayAvailable();

// On a Wayland session with XWayland, prefers X11, so that the window keeps
// its place: a Wayland compositor alone decides where windows go.
void preferX11OverWayland();

} // namespace tarvex
