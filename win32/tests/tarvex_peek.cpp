// A test-only look into a running tarvex.exe from beside it in the same
// Wine prefix (or on Windows): what a screen reader or a user would read.
//
//   tarvex_peek printed   the printed text of the print surface
//   tarvex_peek dialog    the open input dialog's title, prompt, buttons and
//                         the answer field's limit, one per line
//   tarvex_peek answer    what the open input dialog's answer field holds
//   tarvex_peek button    Command1's caption, and whether it has the focus
//   tarvex_peek dialog-focus  the class and text of the open dialog's control
//                         that has the focus
//   tarvex_peek keyboard  which window a key typed now goes to: "form" or
//                         "dialog", once Windows has it in the foreground
//                         with the focus inside it
//   tarvex_peek font      the faces that Form1's two fonts resolve to
//   tarvex_peek frame     the window's rectangle, frame included, as Windows
//                         keeps it, then the screen's width and height
//   tarvex_peek accessible  the print surface as a screen reader's
//                         IAccessible sees it: role, name, value
//   tarvex_peek mouse-activate  what a click on the print surface does to
//                         a window in the background: activate, or not
//   tarvex_peek place printed|prompt|dialog|button  where the print surface,
//                         the open dialog's prompt, the dialog or Command1
//                         is on the screen: left top right bottom
//
// Prints UTF-8 on standard output; exit status 1 if there is nothing to see.

#include "Form1Settings.h"
#include "Win32ResourceIds.h"
#include "Win32Scaling.h"

#include <windows.h>

#include <oleacc.h>

#include <utf8.h>

#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::string utf8(const std::wstring &text)
{
    std::string bytes;
    utf8::utf16to8(text.begin(), text.end(), std::back_inserter(bytes));
    return bytes;
}

std::wstring windowText(HWND window)
{
    const auto length = static_cast<int>(SendMessageW(window, WM_GETTEXTLENGTH, 0, 0));
    std::vector<wchar_t> text(static_cast<std::size_t>(length) + 1);
    const auto got = static_cast<int>(SendMessageW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data())));
    return std::wstring(text.data(), static_cast<std::size_t>(got));
}

void printLine(const std::wstring &text)
{
    std::string line = utf8(text);
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stdout);
}

HWND form()
{
    return FindWindowW(L"tarvexForm1", nullptr);
}

// A window of this process's desktop that belongs to the form: the dialog.
HWND dialogOf(HWND owner)
{
    struct Search {
        HWND owner;
        HWND found;
    } search{owner, nullptr};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto *search = reinterpret_cast<Search *>(data);
            wchar_t name[16] = {};
            GetClassNameW(window, name, 16);
            if (std::wstring(name) == L"#32770" && GetWindow(window, GW_OWNER) == search->owner && IsWindowVisible(window)) {
                search->found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::wstring faceOf(const tarvex::form1::FontSetting &setting)
{
    const tarvex::Win32Scaling scaling(tarvex::form1::dotsPerInch);
    HFONT font = scaling.createFont(setting);
    HDC dc = GetDC(nullptr);
    const HGDIOBJ previous = SelectObject(dc, font);
    std::vector<char> buffer(GetOutlineTextMetricsW(dc, 0, nullptr));
    std::wstring face;
    if (!buffer.empty() && GetOutlineTextMetricsW(dc, static_cast<UINT>(buffer.size()),
                                                  reinterpret_cast<OUTLINETEXTMETRICW *>(buffer.data()))) {
        const auto *metrics = reinterpret_cast<const OUTLINETEXTMETRICW *>(buffer.data());
        face = reinterpret_cast<const wchar_t *>(buffer.data() + reinterpret_cast<std::size_t>(metrics->otmpFamilyName));
    }
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    DeleteObject(font);
    return face;
}

// Role, name and value of the canvas's accessible object, one per line;
// what the system cannot tell reads "-".
int describeAccessible(HWND canvas)
{
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
        return 1;
    IAccessible *accessible = nullptr;
    if (FAILED(AccessibleObjectFromWindow(canvas, OBJID_CLIENT, IID_IAccessible,
                                          reinterpret_cast<void **>(&accessible)))) {
        CoUninitialize();
        return 1;
    }
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    VARIANT role;
    VariantInit(&role);
    if (SUCCEEDED(accessible->get_accRole(self, &role)) && role.vt == VT_I4)
        printLine(L"role " + std::to_wstring(role.lVal));
    else
        printLine(L"role -");
    for (const auto &[label, getter] : {std::pair{L"name ", &IAccessible::get_accName},
                                        std::pair{L"value ", &IAccessible::get_accValue}}) {
        BSTR text = nullptr;
        if (SUCCEEDED((accessible->*getter)(self, &text)) && text) {
            printLine(label + std::wstring(text, SysStringLen(text)));
            SysFreeString(text);
        } else {
            printLine(std::wstring(label) + L"-");
        }
    }
    accessible->Release();
    CoUninitialize();
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    // Pixels as they are, not scaled for a program that knows no DPI.
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    const std::string what = argc > 1 ? argv[1] : "";
    if (what == "dpi") {
        // The system's DPI, as a program that starts now is given it.
        const HDC screen = GetDC(nullptr);
        printLine(std::to_wstring(GetDeviceCaps(screen, LOGPIXELSY)));
        ReleaseDC(nullptr, screen);
        return 0;
    }
    if (what == "font") {
        printLine(faceOf(tarvex::form1::printFont));
        printLine(faceOf(tarvex::form1::command1Font));
        return 0;
    }
    const HWND main = form();
    if (!main)
        return 1;
    if (what == "printed") {
        const HWND canvas = FindWindowExW(main, nullptr, L"tarvexPrintCanvas", nullptr);
        if (!canvas)
            return 1;
        printLine(windowText(canvas));
        return 0;
    }
    if (what == "frame") {
        RECT frame;
        GetWindowRect(main, &frame);
        printLine(std::to_wstring(frame.left) + L" " + std::to_wstring(frame.top) + L" " + std::to_wstring(frame.right)
                  + L" " + std::to_wstring(frame.bottom) + L" " + std::to_wstring(GetSystemMetrics(SM_CXSCREEN)) + L" "
                  + std::to_wstring(GetSystemMetrics(SM_CYSCREEN)));
        return 0;
    }
    if (what == "mouse-activate") {
        const HWND canvas = FindWindowExW(main, nullptr, L"tarvexPrintCanvas", nullptr);
        if (!canvas)
            return 1;
        const LRESULT answer =
            SendMessageW(canvas, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(main), MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
        printLine(answer == MA_NOACTIVATE || answer == MA_NOACTIVATEANDEAT ? L"no" : L"activate");
        return 0;
    }
    if (what == "place" && argc > 2) {
        const std::string part = argv[2];
        HWND window = nullptr;
        if (part == "printed")
            window = FindWindowExW(main, nullptr, L"tarvexPrintCanvas", nullptr);
        else if (part == "prompt")
            window = GetDlgItem(dialogOf(main), TARVEX_INPUT_PROMPT);
        else if (part == "dialog")
            window = dialogOf(main);
        else if (part == "button")
            window = FindWindowExW(main, nullptr, L"Button", nullptr);
        RECT place;
        if (!window || !GetWindowRect(window, &place))
            return 1;
        printLine(std::to_wstring(place.left) + L" " + std::to_wstring(place.top) + L" " + std::to_wstring(place.right)
                  + L" " + std::to_wstring(place.bottom));
        return 0;
    }
    if (what == "accessible") {
        const HWND canvas = FindWindowExW(main, nullptr, L"tarvexPrintCanvas", nullptr);
        return canvas ? describeAccessible(canvas) : 1;
    }
    if (what == "button") {
        const HWND button = FindWindowExW(main, nullptr, L"Button", nullptr);
        if (!button)
            return 1;
        printLine(windowText(button));
        GUITHREADINFO gui{};
        gui.cbSize = sizeof gui;
        GetGUIThreadInfo(GetWindowThreadProcessId(main, nullptr), &gui);
        printLine(gui.hwndFocus == button ? L"focus" : L"no focus");
        return 0;
    }
    if (what == "dialog-focus") {
        const HWND dialog = dialogOf(main);
        GUITHREADINFO gui{};
        gui.cbSize = sizeof gui;
        if (!dialog || !GetGUIThreadInfo(GetWindowThreadProcessId(dialog, nullptr), &gui) || !gui.hwndFocus
            || GetParent(gui.hwndFocus) != dialog)
            return 1;
        wchar_t name[16] = {};
        GetClassNameW(gui.hwndFocus, name, 16);
        printLine(std::wstring(name) + L" " + windowText(gui.hwndFocus));
        return 0;
    }
    if (what == "keyboard") {
        const HWND foreground = GetForegroundWindow();
        GUITHREADINFO gui{};
        gui.cbSize = sizeof gui;
        if (!foreground || !GetGUIThreadInfo(GetWindowThreadProcessId(foreground, nullptr), &gui) || !gui.hwndFocus
            || (gui.hwndFocus != foreground && !IsChild(foreground, gui.hwndFocus)))
            return 1;
        if (foreground == main)
            printLine(L"form");
        else if (foreground == dialogOf(main))
            printLine(L"dialog");
        else
            return 1;
        return 0;
    }
    if (what == "answer") {
        const HWND dialog = dialogOf(main);
        const HWND field = dialog ? FindWindowExW(dialog, nullptr, L"Edit", nullptr) : nullptr;
        if (!field)
            return 1;
        printLine(windowText(field));
        return 0;
    }
    if (what == "dialog") {
        const HWND dialog = dialogOf(main);
        if (!dialog)
            return 1;
        printLine(windowText(dialog));
        for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            wchar_t name[16] = {};
            GetClassNameW(child, name, 16);
            if (std::wstring(name) == L"Edit")
                printLine(L"Edit limit " + std::to_wstring(SendMessageW(child, EM_GETLIMITTEXT, 0, 0)));
            else
                printLine(std::wstring(name) + L" " + windowText(child));
        }
        return 0;
    }
    return 1;
}
