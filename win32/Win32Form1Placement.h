#pragma once

#include "WindowPlacement.h"

#include <windows.h>

#include <functional>
#include <optional>

namespace tarvex {

// Where the Win32 Form1 is and how it goes back: centred on the primary
// monitor, frame included, inside its work area, at the fixed size for its
// monitor's DPI, and never maximized. It measures the window, takes the
// window messages that move, size or scale it, and carries out the steps
// that WindowPlacement decides. When the scale changes it has the form lay
// its contents out again for the new DPI.
//
// It places the window and nothing in it, and handles no other message.
class Win32Form1Placement {
public:
    // `style` is the window's, which decides its frame; `layOut` lays the
    // form out for a DPI, and calls scaleTo() itself.
    Win32Form1Placement(DWORD style, std::function<void(UINT dpi)> layOut);

    void attach(HWND window) { window_ = window; }
    void detach() { window_ = nullptr; }

    // The window rectangle, frame included, for the client area at `dpi`.
    SIZE outerSize(UINT dpi) const;
    // The window at its fixed size for `dpi`, unless it is minimized.
    void scaleTo(UINT dpi);
    // The first placement, before the window is shown: home.
    void placeFirst();

    // The placement messages: a result where the message is handled here,
    // nothing where it goes on to the window's default handling.
    std::optional<LRESULT> handle(UINT message, WPARAM wParam, LPARAM lParam);

private:
    POINT homePosition() const;
    bool isHome() const;
    void take(WindowPlacement::Step step);
    void homeChanged();
    void returnHome();
    void placeAt(POINT where);
    void windowPositionChanged(const WINDOWPOS &position);
    void sized(WPARAM kind);
    void scaleChanged(UINT dpi, const RECT &suggested);

    DWORD style_;
    std::function<void(UINT)> layOut_;
    HWND window_ = nullptr;
    WindowPlacement policy_;
    UINT dpi_ = 0; // set by the form's first layout, before any placement
    bool placed_ = false;
    // Our own SetWindowPos is under way: the messages it sends are not taken
    // for somebody else's move.
    bool placing_ = false;
};

} // namespace tarvex
