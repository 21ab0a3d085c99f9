#pragma once

#include "ActivationGate.h"
#include "Module1.h"
#include "Win32ComApartment.h"
#include "Win32Form1Placement.h"
#include "Win32InputDialog.h"
#include "Win32PrintCanvas.h"

#include <windows.h>

#include <memory>
#include <optional>

namespace tarvex {

// The program's one window on Windows: title bar with control menu,
// minimize and close, no sizing frame and no maximize; the client area and
// Command1 as the settings give them, scaled to the monitor's DPI. Each
// activation of the button (click, Space, Return while it has the focus)
// runs the click handler once. Where the window is and how it goes back is
// Win32Form1Placement's; one activation at a time, and a close during one,
// ActivationGate's.
class Win32Form1 {
public:
    static constexpr wchar_t className[] = L"tarvexForm1";
    static constexpr int command1Id = 1;
    static bool registerClass(HINSTANCE instance);

    Win32Form1(Module1 &module, HINSTANCE instance, Win32ComApartment &com);
    ~Win32Form1();
    Win32Form1(const Win32Form1 &) = delete;
    Win32Form1 &operator=(const Win32Form1 &) = delete;

    bool create();
    void show(int showCommand);
    HWND handle() const { return window_; }
    HWND command1() const { return command1_; }

    // Return on the focused button presses it, as on a dialog's buttons;
    // true if the message was such a key and has been handled.
    bool pressOnReturn(const MSG &message);

    void Command1_Click();
    // A close request (WM_CLOSE: a task manager, taskkill, an installer) or
    // the session's end: an open dialog is cancelled, nothing more is asked
    // or printed, and the window goes, which ends the program.
    void endProgram();

private:
    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    std::optional<LRESULT> handleInput(UINT message, WPARAM wParam);
    std::optional<LRESULT> handleEnding(UINT message, WPARAM wParam, LPARAM lParam);

    void layOut(UINT dpi);
    void loadIcons(UINT dpi);

    Module1 &module_;
    HINSTANCE instance_;
    HWND window_ = nullptr;
    HWND command1_ = nullptr;
    Win32PrintCanvas canvas_;
    std::unique_ptr<Win32InputDialog> dialog_;
    HFONT printFont_ = nullptr;
    HFONT buttonFont_ = nullptr;
    HICON bigIcon_ = nullptr;
    HICON smallIcon_ = nullptr;
    Win32Form1Placement placement_;
    ActivationGate gate_;
};

} // namespace tarvex
