#include "Win32Form1.h"

#include "ClickHandler.h"
#include "Form1Settings.h"
#include "ProgramEnding.h"
#include "WideText.h"
#include "Win32Scaling.h"
#include "Win32SystemFunctions.h"

namespace tarvex {
namespace {

constexpr UINT returnHomeMessage = WM_APP + 1;
constexpr UINT_PTR movesQuietTimer = 1;
// Declared for Windows 7 and later only from 8.1's headers on.
constexpr UINT dpiChangedMessage = 0x02E0; // WM_DPICHANGED

UINT dpiOf(HWND window)
{
    return Win32SystemFunctions::get().dpiForWindow(window);
}

HMONITOR primaryMonitor()
{
    return MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
}

// Marks the window's own moves and sizes while it makes them, so that the
// messages they send are not taken for somebody else's.
class OwnPlacement {
public:
    explicit OwnPlacement(bool &placing) : placing_(placing) { placing_ = true; }
    ~OwnPlacement() { placing_ = false; }
    OwnPlacement(const OwnPlacement &) = delete;
    OwnPlacement &operator=(const OwnPlacement &) = delete;

private:
    bool &placing_;
};

ScreenRect screenRect(const RECT &rect)
{
    return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

} // namespace

bool Win32Form1::registerClass(HINSTANCE instance)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = windowProcedure;
    windowClass.hInstance = instance;
    // No class icons: the window gets its icons at its DPI as it is laid out.
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = className;
    return RegisterClassExW(&windowClass) != 0 && Win32PrintCanvas::registerClass(instance);
}

Win32Form1::Win32Form1(Module1 &module, HINSTANCE instance, Win32ComApartment &com)
    : module_(module), instance_(instance), canvas_(com)
{
}

Win32Form1::~Win32Form1()
{
    if (window_)
        DestroyWindow(window_);
    for (HGDIOBJ font : {static_cast<HGDIOBJ>(printFont_), static_cast<HGDIOBJ>(buttonFont_)})
        if (font)
            DeleteObject(font);
    for (HICON icon : {bigIcon_, smallIcon_})
        if (icon)
            DestroyIcon(icon);
}

DWORD Win32Form1::style() const
{
    // A fixed single frame: no WS_THICKFRAME, and no maximize box, which
    // Windows then shows disabled beside the minimize box.
    return WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
}

SIZE Win32Form1::outerSize(UINT dpi) const
{
    const Win32Scaling scaling(dpi);
    RECT rect{0, 0, scaling.pixels(form1::clientWidth), scaling.pixels(form1::clientHeight)};
    Win32SystemFunctions::get().adjustWindowRect(rect, style(), 0, dpi);
    return {rect.right - rect.left, rect.bottom - rect.top};
}

bool Win32Form1::create()
{
    const SIZE outer = outerSize(form1::dotsPerInch);
    window_ = CreateWindowExW(0, className, wide(form1::title), style(), CW_USEDEFAULT, CW_USEDEFAULT, outer.cx,
                              outer.cy, nullptr, nullptr, instance_, this);
    if (!window_)
        return false;

    // The control menu offers neither moving, sizing nor maximizing.
    const HMENU systemMenu = GetSystemMenu(window_, FALSE);
    for (UINT command : {SC_MOVE, SC_SIZE, SC_MAXIMIZE})
        DeleteMenu(systemMenu, command, MF_BYCOMMAND);

    if (!canvas_.create(window_, instance_))
        return false;
    // A plain push button, neither default nor cancel. It lies above the
    // canvas: printed text runs under the button.
    command1_ = CreateWindowExW(0, L"BUTTON", wide(form1::command1Caption),
                                WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS | BS_PUSHBUTTON, 0, 0, 0, 0,
                                window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(command1Id)), instance_, nullptr);
    if (!command1_)
        return false;
    SetWindowPos(command1_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    dialog_ = std::make_unique<Win32InputDialog>(instance_, window_);
    layOut(dpiOf(window_));
    return true;
}

void Win32Form1::layOut(UINT dpi)
{
    layoutDpi_ = dpi;
    const Win32Scaling scaling(dpi);
    // From the fixed size, never from the client rectangle, which is empty
    // while the window is minimized.
    if (!IsIconic(window_)) {
        const SIZE outer = outerSize(dpi);
        const OwnPlacement own(placing_);
        SetWindowPos(window_, nullptr, 0, 0, outer.cx, outer.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    SetWindowPos(canvas_.handle(), nullptr, 0, 0, scaling.pixels(form1::clientWidth),
                 scaling.pixels(form1::clientHeight), SWP_NOZORDER | SWP_NOACTIVATE);
    const RECT button = scaling.rect(form1::command1Place);
    SetWindowPos(command1_, nullptr, button.left, button.top, button.right - button.left, button.bottom - button.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);

    const HFONT oldPrintFont = printFont_;
    const HFONT oldButtonFont = buttonFont_;
    printFont_ = scaling.createFont(form1::printFont);
    buttonFont_ = scaling.createFont(form1::command1Font);
    canvas_.setFont(printFont_, scaling.pixels(form1::maximumLineAdvance));
    SendMessageW(command1_, WM_SETFONT, reinterpret_cast<WPARAM>(buttonFont_), TRUE);
    if (oldPrintFont)
        DeleteObject(oldPrintFont);
    if (oldButtonFont)
        DeleteObject(oldButtonFont);
    loadIcons(dpi);
}

void Win32Form1::loadIcons(UINT dpi)
{
    // The icon's images at the sizes this DPI asks for, so that the title
    // bar and the task bar need not blur a smaller one.
    const Win32SystemFunctions &system = Win32SystemFunctions::get();
    const auto load = [&](int widthMetric, int heightMetric) {
        return static_cast<HICON>(LoadImageW(instance_, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                             system.systemMetric(widthMetric, dpi),
                                             system.systemMetric(heightMetric, dpi), 0));
    };
    const HICON big = load(SM_CXICON, SM_CYICON);
    const HICON small = load(SM_CXSMICON, SM_CYSMICON);
    SendMessageW(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
    SendMessageW(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
    for (HICON icon : {bigIcon_, smallIcon_})
        if (icon)
            DestroyIcon(icon);
    bigIcon_ = big;
    smallIcon_ = small;
}

POINT Win32Form1::homePosition() const
{
    const SIZE outer = outerSize(layoutDpi_ ? layoutDpi_ : dpiOf(window_));
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(primaryMonitor(), &monitor);
    const ScreenPoint home =
        WindowPlacement::home(screenRect(monitor.rcMonitor), screenRect(monitor.rcWork), outer.cx, outer.cy);
    return {home.x, home.y};
}

bool Win32Form1::isHome() const
{
    if (IsZoomed(window_))
        return false;
    RECT window;
    GetWindowRect(window_, &window);
    const POINT home = homePosition();
    const SIZE outer = outerSize(layoutDpi_);
    return window.left == home.x && window.top == home.y && window.right - window.left == outer.cx
           && window.bottom - window.top == outer.cy;
}

void Win32Form1::placeAt(POINT where)
{
    const OwnPlacement own(placing_);
    SetWindowPos(window_, nullptr, where.x, where.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Form1::show(int showCommand)
{
    placeAt(homePosition());
    placed_ = true;
    ShowWindow(window_, showCommand == SW_SHOWMINIMIZED || showCommand == SW_MINIMIZE ? showCommand : SW_SHOWNORMAL);
    UpdateWindow(window_);
    SetFocus(command1_);
}

void Win32Form1::take(WindowPlacement::Step step)
{
    switch (step) {
    case WindowPlacement::Step::Rest:
        KillTimer(window_, movesQuietTimer);
        break;
    case WindowPlacement::Step::WaitForQuiet:
        SetTimer(window_, movesQuietTimer, WindowPlacement::quietMilliseconds, nullptr);
        break;
    case WindowPlacement::Step::GoHome:
        KillTimer(window_, movesQuietTimer);
        PostMessageW(window_, returnHomeMessage, 0, 0);
        break;
    }
}

void Win32Form1::homeChanged()
{
    if (placed_ && !IsIconic(window_))
        take(placement_.homeChanged(isHome()));
}

void Win32Form1::returnHome()
{
    if (IsIconic(window_))
        return; // restoring it brings it back
    if (isHome()) {
        take(placement_.disturbed(true));
        return;
    }
    {
        const OwnPlacement own(placing_);
        if (IsZoomed(window_))
            ShowWindow(window_, SW_RESTORE);
        const POINT home = homePosition();
        const SIZE outer = outerSize(layoutDpi_);
        SetWindowPos(window_, nullptr, home.x, home.y, outer.cx, outer.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // Look again once things have been quiet.
    SetTimer(window_, movesQuietTimer, WindowPlacement::quietMilliseconds, nullptr);
}

bool Win32Form1::pressOnReturn(const MSG &message)
{
    const bool firstPress = (message.lParam & (1 << 30)) == 0; // not a key repeat
    if (message.message != WM_KEYDOWN || message.wParam != VK_RETURN || message.hwnd != command1_)
        return false;
    if (firstPress)
        SendMessageW(command1_, BM_CLICK, 0, 0);
    return true;
}

void Win32Form1::Command1_Click()
{
    // The dialogs are modal, but a click queued before one opened must still
    // not start a second evaluation inside the first.
    if (handlingClick_)
        return;
    handlingClick_ = true;
    try {
        tarvex::Command1_Click(module_, canvas_, *dialog_);
    } catch (const ProgramEnding &) {
        // The window was closed, or the session ended, while a dialog was
        // open: nothing more is asked or printed.
    }
    handlingClick_ = false;
    if (dialog_->programEnding()) {
        DestroyWindow(window_);
        return;
    }
    SetFocus(command1_);
}

void Win32Form1::endProgram()
{
    // Inside an activation the open dialog is cancelled first; the window
    // goes once the activation has ended (Command1_Click).
    if (handlingClick_)
        dialog_->endForProgramEnding();
    else
        DestroyWindow(window_);
}

LRESULT CALLBACK Win32Form1::windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        const auto *creation = reinterpret_cast<const CREATESTRUCTW *>(lParam);
        auto *form = static_cast<Win32Form1 *>(creation->lpCreateParams);
        form->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
        Win32SystemFunctions::get().scaleNonClientArea(window);
    }
    auto *form = reinterpret_cast<Win32Form1 *>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!form)
        return DefWindowProcW(window, message, wParam, lParam);
    return form->handle(message, wParam, lParam);
}

LRESULT Win32Form1::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        if (LOWORD(wParam) == command1Id && HIWORD(wParam) == BN_CLICKED) {
            Command1_Click();
            return 0;
        }
        break;
    case WM_SETFOCUS:
        SetFocus(command1_);
        return 0;
    case WM_ACTIVATE:
        // The button takes the focus straight away: DefWindowProc would give
        // it to the form first, and a screen reader would hear it move twice.
        if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam)) {
            SetFocus(command1_);
            return 0;
        }
        break;
    case WM_SYSCOMMAND:
        // Neither the control menu nor the title bar moves, sizes or
        // maximizes the window, whatever asks.
        switch (wParam & 0xFFF0) {
        case SC_MOVE:
        case SC_SIZE:
        case SC_MAXIMIZE:
            return 0;
        default:
            break;
        }
        break;
    case WM_WINDOWPOSCHANGED: {
        // Whatever moved the window anyway (a window manager under Wine
        // among them) sees it go back, once its moves have stopped. Our own
        // moves arriving home settle things.
        const auto *position = reinterpret_cast<const WINDOWPOS *>(lParam);
        if (!placed_ || IsIconic(window_) || (position->flags & SWP_NOMOVE && position->flags & SWP_NOSIZE))
            break;
        const bool home = isHome();
        if (!placing_ || home)
            take(placement_.disturbed(home));
        break;
    }
    case WM_TIMER:
        if (wParam != movesQuietTimer)
            break;
        KillTimer(window_, movesQuietTimer);
        take(placement_.quiet(isHome()));
        return 0;
    case returnHomeMessage:
        returnHome();
        return 0;
    case WM_SIZE:
        if (placing_ || !placed_)
            break;
        if (wParam == SIZE_RESTORED) {
            // A scale that changed while the window was minimized.
            const UINT dpi = dpiOf(window_);
            if (dpi != layoutDpi_)
                layOut(dpi);
            take(placement_.disturbed(isHome()));
        } else if (wParam == SIZE_MAXIMIZED) {
            take(placement_.disturbed(false));
        }
        break;
    case dpiChangedMessage: {
        // The monitor's scale changed: the window at the size Windows
        // suggests, everything made again at the new DPI, and home again.
        const auto *suggested = reinterpret_cast<const RECT *>(lParam);
        {
            const OwnPlacement own(placing_);
            SetWindowPos(window_, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                         suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
        }
        layOut(HIWORD(wParam));
        homeChanged();
        return 0;
    }
    case WM_DISPLAYCHANGE:
        homeChanged();
        break;
    case WM_SETTINGCHANGE:
        if (wParam == SPI_SETWORKAREA)
            homeChanged();
        break;
    case WM_GETMINMAXINFO: {
        if (!command1_)
            break;
        const SIZE outer = outerSize(layoutDpi_ ? layoutDpi_ : dpiOf(window_));
        auto *limits = reinterpret_cast<MINMAXINFO *>(lParam);
        limits->ptMinTrackSize = {outer.cx, outer.cy};
        limits->ptMaxTrackSize = {outer.cx, outer.cy};
        return 0;
    }
    case WM_CLOSE:
        endProgram();
        return 0;
    case WM_ENDSESSION:
        // The session ends whatever the program does; it ends first, with no
        // dialog left open.
        if (wParam)
            endProgram();
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    case WM_NCDESTROY: {
        // The last message: the handles are stale from here on.
        const HWND window = window_;
        window_ = nullptr;
        command1_ = nullptr;
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        return DefWindowProcW(window, message, wParam, lParam);
    }
    default:
        break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

} // namespace tarvex
