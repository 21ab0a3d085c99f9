#include "Win32Form1.h"

#include "ClickHandler.h"
#include "Form1Settings.h"
#include "WideText.h"
#include "Win32Scaling.h"
#include "Win32SystemFunctions.h"

namespace tarvex {
namespace {

// A fixed single frame: no WS_THICKFRAME, and no maximize box, which Windows
// then shows disabled beside the minimize box.
constexpr DWORD form1Style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;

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
    : module_(module), instance_(instance), canvas_(com), placement_(form1Style, [this](UINT dpi) { layOut(dpi); })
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

bool Win32Form1::create()
{
    const SIZE outer = placement_.outerSize(form1::dotsPerInch);
    window_ = CreateWindowExW(0, className, wide(form1::title), form1Style, CW_USEDEFAULT, CW_USEDEFAULT, outer.cx,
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
    dialog_ = std::make_unique<Win32InputDialog>(instance_, window_, gate_);
    layOut(Win32SystemFunctions::get().dpiForWindow(window_));
    return true;
}

void Win32Form1::layOut(UINT dpi)
{
    placement_.scaleTo(dpi);
    const Win32Scaling scaling(dpi);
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

void Win32Form1::show(int showCommand)
{
    placement_.placeFirst();
    ShowWindow(window_, showCommand == SW_SHOWMINIMIZED || showCommand == SW_MINIMIZE ? showCommand : SW_SHOWNORMAL);
    UpdateWindow(window_);
    SetFocus(command1_);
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
    switch (gate_.activate([this] { tarvex::Command1_Click(module_, canvas_, *dialog_); })) {
    case ActivationGate::AfterActivation::Dropped:
        break;
    case ActivationGate::AfterActivation::Done:
        SetFocus(command1_);
        break;
    case ActivationGate::AfterActivation::CloseWindow:
        DestroyWindow(window_);
        break;
    }
}

void Win32Form1::endProgram()
{
    if (gate_.endProgram() == ActivationGate::OnEnding::CancelOpenDialog)
        dialog_->cancel();
    else
        DestroyWindow(window_);
}

LRESULT CALLBACK Win32Form1::windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        const auto *creation = reinterpret_cast<const CREATESTRUCTW *>(lParam);
        auto *form = static_cast<Win32Form1 *>(creation->lpCreateParams);
        form->window_ = window;
        form->placement_.attach(window);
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
    if (const std::optional<LRESULT> placed = placement_.handle(message, wParam, lParam))
        return *placed;
    if (const std::optional<LRESULT> input = handleInput(message, wParam))
        return *input;
    if (const std::optional<LRESULT> ending = handleEnding(message, wParam, lParam))
        return *ending;
    return DefWindowProcW(window_, message, wParam, lParam);
}

std::optional<LRESULT> Win32Form1::handleInput(UINT message, WPARAM wParam)
{
    switch (message) {
    case WM_COMMAND:
        if (LOWORD(wParam) == command1Id && HIWORD(wParam) == BN_CLICKED) {
            Command1_Click();
            return 0;
        }
        return std::nullopt;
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
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

std::optional<LRESULT> Win32Form1::handleEnding(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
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
        placement_.detach();
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        return DefWindowProcW(window, message, wParam, lParam);
    }
    default:
        return std::nullopt;
    }
}

} // namespace tarvex
