#include "Win32Form1Placement.h"

#include "Form1Settings.h"
#include "ScopedFlag.h"
#include "Win32Scaling.h"
#include "Win32SystemFunctions.h"

#include <utility>

namespace tarvex {
namespace {

// Posted rather than sent, so that the move home runs from the message loop, not inside the
// position or size message that led to it.
constexpr UINT returnHomeMessage = WM_APP + 1;
constexpr UINT_PTR movesQuietTimer = 1;
// Declared for Windows 7 and later only from 8.1's headers on.
constexpr UINT dpiChangedMessage = 0x02E0; // WM_DPICHANGED

HMONITOR primaryMonitor()
{
    return MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
}

ScreenRect screenRect(const RECT &rect)
{
    return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

} // namespace

Win32Form1Placement::Win32Form1Placement(DWORD style, std::function<void(UINT dpi)> layOut)
    : style_(style), layOut_(std::move(layOut))
{
}

SIZE Win32Form1Placement::outerSize(UINT dpi) const
{
    const Win32Scaling scaling(dpi);
    RECT rect{0, 0, scaling.pixels(form1::clientWidth), scaling.pixels(form1::clientHeight)};
    // The frame grows the rectangle outwards, so left and top go negative: a 400 by 300 client
    // with 8 pixels of frame and 31 at the top becomes {-8, -31, 408, 308}, which is 416 by 339.
    Win32SystemFunctions::get().adjustWindowRect(rect, style_, 0, dpi);
    return {rect.right - rect.left, rect.bottom - rect.top};
}

void Win32Form1Placement::scaleTo(UINT dpi)
{
    // Kept even when the window is minimized, since isHome() and homePosition() work out the size
    // from it after the restore.
    dpi_ = dpi;
    // From the fixed size, never from the client rectangle, which is empty
    // while the window is minimized.
    if (IsIconic(window_))
        return;
    const SIZE outer = outerSize(dpi);
    const ScopedFlag own(placing_);
    SetWindowPos(window_, nullptr, 0, 0, outer.cx, outer.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

POINT Win32Form1Placement::homePosition() const
{
    const SIZE outer = outerSize(dpi_);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(primaryMonitor(), &monitor);
    const ScreenPoint home =
        WindowPlacement::home(screenRect(monitor.rcMonitor), screenRect(monitor.rcWork), outer.cx, outer.cy);
    return {home.x, home.y};
}

bool Win32Form1Placement::isHome() const
{
    if (IsZoomed(window_))
        return false;
    RECT window;
    GetWindowRect(window_, &window);
    const POINT home = homePosition();
    const SIZE outer = outerSize(dpi_);
    return window.left == home.x && window.top == home.y && window.right - window.left == outer.cx
           && window.bottom - window.top == outer.cy;
}

void Win32Form1Placement::placeAt(POINT where)
{
    const ScopedFlag own(placing_);
    SetWindowPos(window_, nullptr, where.x, where.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Form1Placement::placeFirst()
{
    placeAt(homePosition());
    // Set after the move, so that the messages of the first placement are ignored and the policy
    // does not hear of them.
    placed_ = true;
}

void Win32Form1Placement::take(WindowPlacement::Step step)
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
    case WindowPlacement::Step::WaitForRelease:
        // Not asked for: Windows moves the window in a move loop of the
        // window's own thread, whose moves go on arriving until the drop.
        KillTimer(window_, movesQuietTimer);
        break;
    }
}

void Win32Form1Placement::homeChanged()
{
    if (placed_ && !IsIconic(window_))
        take(policy_.homeChanged(isHome()));
}

void Win32Form1Placement::returnHome()
{
    if (IsIconic(window_))
        return; // restoring it brings it back
    if (isHome()) {
        take(policy_.disturbed(true));
        return;
    }
    {
        const ScopedFlag own(placing_);
        if (IsZoomed(window_))
            ShowWindow(window_, SW_RESTORE);
        const POINT home = homePosition();
        const SIZE outer = outerSize(dpi_);
        // Arriving home can make windowPositionChanged() stop the timer through take(), so the
        // timer is started after this call, not before.
        SetWindowPos(window_, nullptr, home.x, home.y, outer.cx, outer.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // Look again once things have been quiet.
    SetTimer(window_, movesQuietTimer, WindowPlacement::quietMilliseconds, nullptr);
}

void Win32Form1Placement::windowPositionChanged(const WINDOWPOS &position)
{
    // Whatever moved the window anyway (a window manager under Wine among
    // them) sees it go back, once its moves have stopped. Our own moves
    // arriving home settle things.
    if (!placed_ || IsIconic(window_) || (position.flags & SWP_NOMOVE && position.flags & SWP_NOSIZE))
        return;
    const bool home = isHome();
    // A move made here that does not end at home, such as a resize in scaleTo(), is kept from the
    // policy; anybody else's move is reported, home or not.
    if (!placing_ || home)
        take(policy_.disturbed(home));
}

void Win32Form1Placement::sized(WPARAM kind)
{
    if (placing_ || !placed_)
        return;
    if (kind == SIZE_RESTORED) {
        // A scale that changed while the window was minimized.
        const UINT current = Win32SystemFunctions::get().dpiForWindow(window_);
        if (current != dpi_)
            layOut_(current);
        // Measured after the layout, because the size isHome() compares with follows dpi_.
        take(policy_.disturbed(isHome()));
    } else if (kind == SIZE_MAXIMIZED) {
        take(policy_.disturbed(false));
    }
}

void Win32Form1Placement::scaleChanged(UINT dpi, const RECT &suggested)
{
    // The monitor's scale changed: the window at the size Windows suggests,
    // everything made again at the new DPI, and home again.
    {
        const ScopedFlag own(placing_);
        SetWindowPos(window_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                     suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    layOut_(dpi);
    homeChanged();
}

std::optional<LRESULT> Win32Form1Placement::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    // The low four bits belong to the system and are masked off: dragging the title bar sends
    // 0xF012, which becomes SC_MOVE, 0xF010.
    case WM_SYSCOMMAND:
        // Neither the control menu nor the title bar moves, sizes or
        // maximizes the window, whatever asks.
        switch (wParam & 0xFFF0) {
        case SC_MOVE:
        case SC_SIZE:
        case SC_MAXIMIZE:
            return 0;
        default:
            return std::nullopt;
        }
    case WM_WINDOWPOSCHANGED:
        windowPositionChanged(*reinterpret_cast<const WINDOWPOS *>(lParam));
        // Default handling has to see it too, because that is what sends the WM_SIZE that sized()
        // depends on.
        return std::nullopt;
    case WM_TIMER:
        if (wParam != movesQuietTimer)
            return std::nullopt;
        // A window timer repeats until it is killed; that comes first, as take() may start it
        // again.
        KillTimer(window_, movesQuietTimer);
        take(policy_.quiet(isHome()));
        return 0;
    case returnHomeMessage:
        returnHome();
        return 0;
    case WM_SIZE:
        sized(wParam);
        return std::nullopt;
    case dpiChangedMessage:
        scaleChanged(HIWORD(wParam), *reinterpret_cast<const RECT *>(lParam));
        return 0;
    case WM_DISPLAYCHANGE:
        homeChanged();
        return std::nullopt;
    case WM_SETTINGCHANGE:
        if (wParam == SPI_SETWORKAREA)
            homeChanged();
        return std::nullopt;
    case WM_GETMINMAXINFO: {
        if (!dpi_)
            return std::nullopt; // not laid out yet
        const SIZE outer = outerSize(dpi_);
        auto *limits = reinterpret_cast<MINMAXINFO *>(lParam);
        // Equal minimum and maximum leave a single size for tracking, frame included.
        limits->ptMinTrackSize = {outer.cx, outer.cy};
        limits->ptMaxTrackSize = {outer.cx, outer.cy};
        return 0;
    }
    default:
        return std::nullopt;
    }
}

} // namespace tarvex
