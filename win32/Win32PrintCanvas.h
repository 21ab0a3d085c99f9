#pragma once

#include "PrintedTextSurface.h"
#include "Win32ComApartment.h"

#include <windows.h>

struct IAccPropServices;

namespace tarvex {

// The form's print surface on Windows: a child window that fills the client
// area beneath the button and draws the printed lines from the top-left
// corner, one line of its font per line. It keeps what it printed and paints
// it again on every WM_PAINT, so results survive a dialog, another window or
// minimising.
//
// For screen readers it is a read-only text named "Ergebnisse" whose value,
// and window text, is everything printed; each result, and the clearing, is
// announced as a UI Automation notification where Windows has them, and as
// a change of the polite live region elsewhere.
class Win32PrintCanvas : public PrintedTextSurface {
public:
    static constexpr wchar_t className[] = L"tarvexPrintCanvas";
    static bool registerClass(HINSTANCE instance);

    explicit Win32PrintCanvas(Win32ComApartment &com) : com_(com) {}
    ~Win32PrintCanvas() override;
    Win32PrintCanvas(const Win32PrintCanvas &) = delete;
    Win32PrintCanvas &operator=(const Win32PrintCanvas &) = delete;

    // Creates the window over the parent's whole client area.
    bool create(HWND parent, HINSTANCE instance);
    HWND handle() const { return window_; }

    // The font and the line advance for the monitor's DPI; the canvas does
    // not own the font.
    void setFont(HFONT font, int maximumLineAdvance);

    // Everything printed: finished lines, each followed by CR LF, then the
    // line in progress.
    Text printedText() const;

private:
    void written(std::size_t at, TextView text) override;
    void lineEnded(std::size_t at) override;
    void erased(TextView removed) override;
    void announce(TextView what) override;

    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void paint();
    void redraw();
    int lineAdvance(HDC dc) const;
    void describeForScreenReaders();
    void annotate();
    void releaseAnnotations();

    Win32ComApartment &com_;
    HWND window_ = nullptr;
    HFONT font_ = nullptr;
    int maximumLineAdvance_ = 16;
    IAccPropServices *annotations_ = nullptr;
    bool annotationsTried_ = false;
};

} // namespace tarvex
