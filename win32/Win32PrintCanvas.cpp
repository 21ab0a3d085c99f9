#include "Win32PrintCanvas.h"

#include "Form1Settings.h"
#include "WideText.h"
#include "Win32SystemFunctions.h"

#include <initguid.h>

#include <oleacc.h>

#include <algorithm>

namespace tarvex {
namespace {

// UI Automation's LiveSetting property, and its value Polite: a change is
// announced when the screen reader is idle.
DEFINE_GUID(liveSettingProperty, 0xc12bcd8e, 0x2a8e, 0x4950, 0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb);
constexpr int politeLiveSetting = 1;
// EVENT_OBJECT_LIVEREGIONCHANGED, which Windows 8 introduced; Windows 7
// passes an event it does not know on to whoever listens.
constexpr DWORD liveRegionChanged = 0x8019;

VARIANT integerVariant(LONG value)
{
    VARIANT variant{};
    variant.vt = VT_I4;
    variant.lVal = value;
    return variant;
}

} // namespace

bool Win32PrintCanvas::registerClass(HINSTANCE instance)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = windowProcedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = className;
    return RegisterClassExW(&windowClass) != 0;
}

Win32PrintCanvas::~Win32PrintCanvas()
{
    releaseAnnotations();
}

void Win32PrintCanvas::releaseAnnotations()
{
    // While the window and COM are still there: on WM_NCDESTROY.
    if (!annotations_)
        return;
    if (window_) {
        const MSAAPROPID properties[] = {PROPID_ACC_ROLE, PROPID_ACC_STATE, PROPID_ACC_NAME, PROPID_ACC_VALUE,
                                         liveSettingProperty};
        annotations_->ClearHwndProps(window_, OBJID_CLIENT, CHILDID_SELF, properties, std::size(properties));
    }
    annotations_->Release();
    annotations_ = nullptr;
}

bool Win32PrintCanvas::create(HWND parent, HINSTANCE instance)
{
    RECT client;
    GetClientRect(parent, &client);
    window_ = CreateWindowExW(0, className, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, client.right,
                              client.bottom, parent, nullptr, instance, this);
    return window_ != nullptr;
}

void Win32PrintCanvas::annotate()
{
    // Set up when a screen reader first asks, or the first result comes:
    // a start without one pays nothing for it. The annotations are a help,
    // not a condition: without the service the canvas still prints.
    if (annotationsTried_ || !window_)
        return;
    annotationsTried_ = true;
    if (!com_.enter()
        || FAILED(Win32SystemFunctions::get().createInstance(CLSID_AccPropServices, IID_IAccPropServices,
                                                             reinterpret_cast<void **>(&annotations_)))) {
        annotations_ = nullptr;
        return;
    }
    annotations_->SetHwndProp(window_, OBJID_CLIENT, CHILDID_SELF, PROPID_ACC_ROLE, integerVariant(ROLE_SYSTEM_TEXT));
    annotations_->SetHwndProp(window_, OBJID_CLIENT, CHILDID_SELF, PROPID_ACC_STATE,
                              integerVariant(STATE_SYSTEM_READONLY));
    annotations_->SetHwndProp(window_, OBJID_CLIENT, CHILDID_SELF, liveSettingProperty,
                              integerVariant(politeLiveSetting));
    annotations_->SetHwndPropStr(window_, OBJID_CLIENT, CHILDID_SELF, PROPID_ACC_NAME, wide(form1::printedTextName));
    annotations_->SetHwndPropStr(window_, OBJID_CLIENT, CHILDID_SELF, PROPID_ACC_VALUE, wide(printedText()));
}

void Win32PrintCanvas::redraw()
{
    // Never with no window: InvalidateRect(nullptr) redraws every window.
    if (window_)
        InvalidateRect(window_, nullptr, TRUE);
}

void Win32PrintCanvas::setFont(HFONT font, int maximumLineAdvance)
{
    font_ = font;
    maximumLineAdvance_ = maximumLineAdvance;
    redraw();
}

void Win32PrintCanvas::written(std::size_t, TextView)
{
    redraw();
}

void Win32PrintCanvas::lineEnded(std::size_t)
{
    redraw();
    describeForScreenReaders();
}

void Win32PrintCanvas::erased(TextView)
{
    redraw();
    describeForScreenReaders();
}

Text Win32PrintCanvas::printedText() const
{
    return printed().joined(u"\r\n");
}

void Win32PrintCanvas::describeForScreenReaders()
{
    if (!window_)
        return;
    const Text text = printedText();
    SetWindowTextW(window_, wide(text));
    annotate();
    if (annotations_)
        annotations_->SetHwndPropStr(window_, OBJID_CLIENT, CHILDID_SELF, PROPID_ACC_VALUE, wide(text));
    NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, window_, OBJID_CLIENT, CHILDID_SELF);
}

void Win32PrintCanvas::announce(TextView said)
{
    if (!window_)
        return;
    const Text what(said); // ends in NUL, as Windows takes it
    // The results keep their name; what is new is said as a notification
    // where Windows has them (10 version 1709 on), and through the live
    // region, whose text has just changed, elsewhere.
    if (!Win32SystemFunctions::get().notify(window_, wide(what)))
        NotifyWinEvent(liveRegionChanged, window_, OBJID_CLIENT, CHILDID_SELF);
}

int Win32PrintCanvas::lineAdvance(HDC dc) const
{
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    return std::min(static_cast<int>(metrics.tmHeight + metrics.tmExternalLeading), maximumLineAdvance_);
}

void Win32PrintCanvas::paint()
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window_, &paint);
    const PrintedText &printed = this->printed();
    if (!printed.empty()) {
        const HGDIOBJ previous = SelectObject(dc, font_ ? font_ : GetStockObject(DEFAULT_GUI_FONT));
        SetBkMode(dc, TRANSPARENT);
        // The button face's own text colour: a colour scheme keeps that pair
        // apart, not the window text and the button face.
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        SetTextAlign(dc, TA_TOP | TA_LEFT | TA_NOUPDATECP);
        const int advance = lineAdvance(dc);
        int top = 0;
        for (TextView line : printed.finishedLines()) {
            TextOutW(dc, 0, top, wide(line), static_cast<int>(line.size()));
            top += advance;
        }
        const TextView current = printed.currentLine();
        TextOutW(dc, 0, top, wide(current), static_cast<int>(current.size()));
        SelectObject(dc, previous);
    }
    EndPaint(window_, &paint);
}

LRESULT CALLBACK Win32PrintCanvas::windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        const auto *creation = reinterpret_cast<const CREATESTRUCTW *>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
    }
    auto *canvas = reinterpret_cast<Win32PrintCanvas *>(GetWindowLongPtrW(window, GWLP_USERDATA));
    switch (message) {
    case WM_PAINT:
        if (canvas) {
            canvas->paint();
            return 0;
        }
        break;
    case WM_GETOBJECT:
        if (canvas)
            canvas->annotate();
        break;
    case WM_NCDESTROY:
        if (canvas) {
            canvas->releaseAnnotations();
            canvas->window_ = nullptr;
        }
        break;
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace tarvex
