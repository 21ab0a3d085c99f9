#include "Win32Form1.h"

#include "ClickHandler.h"
#include "Form1Settings.h"
#include "WideText.h"
#include "Win32Scaling.h"

namespace tarvex {
namespace {

constexpr UINT returnHomeMessage = WM_APP + 1;
// How long moves must have stopped before the window goes back: an
// interactive move is not fought, and a window manager that keeps moving
// the window wins a round, never the rest of the process.
constexpr UINT_PTR returnHomeTimer = 1;
constexpr UINT quietMilliseconds = 300;

UINT dpiOf(HWND window)
{
    const UINT dpi = window ? GetDpiForWindow(window) : 0;
    return dpi ? dpi : form1::dotsPerInch;
}

} // namespace

bool Win32Form1::registerClass(HINSTANCE instance)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = windowProcedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
    windowClass.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                                        GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = className;
    return RegisterClassExW(&windowClass) != 0 && Win32PrintCanvas::registerClass(instance);
}

Win32Form1::Win32Form1(Module1 &module, HINSTANCE instance) : module_(module), instance_(instance) {}

Win32Form1::~Win32Form1()
{
    if (window_)
        DestroyWindow(window_);
    if (printFont_)
        DeleteObject(printFont_);
    if (buttonFont_)
        DeleteObject(buttonFont_);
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
    AdjustWindowRectExForDpi(&rect, style(), FALSE, 0, dpi);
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
    const Win32Scaling scaling(dpi);
    const SIZE outer = outerSize(dpi);
    SetWindowPos(window_, nullptr, 0, 0, outer.cx, outer.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

    RECT client;
    GetClientRect(window_, &client);
    SetWindowPos(canvas_.handle(), nullptr, 0, 0, client.right, client.bottom, SWP_NOZORDER | SWP_NOACTIVATE);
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
}

POINT Win32Form1::homePosition() const
{
    RECT window;
    GetWindowRect(window_, &window);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT &screen = monitor.rcMonitor;
    return {screen.left + (screen.right - screen.left - (window.right - window.left)) / 2,
            screen.top + (screen.bottom - screen.top - (window.bottom - window.top)) / 2};
}

void Win32Form1::show(int showCommand)
{
    const POINT home = homePosition();
    SetWindowPos(window_, nullptr, home.x, home.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    placed_ = true;
    ShowWindow(window_, showCommand == SW_SHOWMINIMIZED || showCommand == SW_MINIMIZE ? showCommand : SW_SHOWNORMAL);
    UpdateWindow(window_);
    SetFocus(command1_);
}

void Win32Form1::returnHome()
{
    if (IsIconic(window_))
        return;
    if (IsZoomed(window_))
        ShowWindow(window_, SW_RESTORE);
    const POINT home = homePosition();
    RECT window;
    GetWindowRect(window_, &window);
    if (window.left != home.x || window.top != home.y)
        SetWindowPos(window_, nullptr, home.x, home.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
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
    tarvex::Command1_Click(module_, canvas_, *dialog_);
    handlingClick_ = false;
    SetFocus(command1_);
}

LRESULT CALLBACK Win32Form1::windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        const auto *creation = reinterpret_cast<const CREATESTRUCTW *>(lParam);
        auto *form = static_cast<Win32Form1 *>(creation->lpCreateParams);
        form->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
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
    case WM_ACTIVATE:
        if (message == WM_SETFOCUS || LOWORD(wParam) != WA_INACTIVE)
            SetFocus(command1_);
        if (message == WM_SETFOCUS)
            return 0;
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
    case WM_WINDOWPOSCHANGED:
        // Whatever moved the window anyway (a window manager under Wine
        // among them) sees it go back, once its moves have stopped.
        if (placed_)
            SetTimer(window_, returnHomeTimer, quietMilliseconds, nullptr);
        break;
    case WM_TIMER:
        if (wParam != returnHomeTimer)
            break;
        KillTimer(window_, returnHomeTimer);
        returnHome();
        return 0;
    case returnHomeMessage:
        returnHome();
        return 0;
    case WM_SIZE:
        if (wParam == SIZE_MAXIMIZED)
            PostMessageW(window_, returnHomeMessage, 0, 0);
        break;
    case WM_DPICHANGED:
        // The monitor's scale changed, or the window went to another monitor:
        // everything is made again at the new size, and centred there.
        layOut(HIWORD(wParam));
        returnHome();
        return 0;
    case WM_GETMINMAXINFO: {
        if (!command1_)
            break;
        const SIZE outer = outerSize(dpiOf(window_));
        auto *limits = reinterpret_cast<MINMAXINFO *>(lParam);
        limits->ptMinTrackSize = {outer.cx, outer.cy};
        limits->ptMaxTrackSize = {outer.cx, outer.cy};
        return 0;
    }
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

} // namespace tarvex
