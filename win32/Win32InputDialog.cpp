#include "Win32InputDialog.h"

#include "RuntimeError.h"
#include "WideText.h"
#include "Win32DialogTemplate.h"
#include "Win32ResourceIds.h"

#include <vector>

namespace tarvex {
namespace {

struct Exchange {
    const InputDialogRequest *request;
    Text answer;
    HWND *open; // where the open dialog is known while it is open
    bool placed = false;
};

// Laid out as Windows' own input boxes are: the prompt top left, the
// buttons beside it, the answer field along the bottom. Room for five lines
// of prompt; wide enough for the whole title. The answer field comes right
// after the prompt, which screen readers then take as its name; the tab
// order is the answer field, OK, Abbrechen. Each control starts a group, as
// a resource script's would be grouped, but for the two buttons, which make
// one: the arrow keys move between OK and Abbrechen and never onto the
// prompt, where no focus shows. In dialog units.
Win32DialogTemplate inputDialogTemplate(TextView title, TextView prompt)
{
    using Control = Win32DialogTemplate::ControlClass;
    Win32DialogTemplate layout(DS_MODALFRAME | DS_SHELLFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU, SIZE{350, 106},
                               title, 8, u"MS Shell Dlg");
    layout.addControl(Control::Static, TARVEX_INPUT_PROMPT, prompt, SS_LEFT | SS_NOPREFIX | WS_GROUP, RECT{7, 7, 283, 77});
    layout.addControl(Control::Edit, TARVEX_INPUT_ANSWER, u"", ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_GROUP,
                      RECT{7, 85, 343, 99});
    layout.addControl(Control::Button, IDOK, u"OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, RECT{293, 7, 343, 21});
    layout.addControl(Control::Button, IDCANCEL, u"Abbrechen", BS_PUSHBUTTON | WS_TABSTOP, RECT{293, 25, 343, 39});
    return layout;
}

// Centred on the owner, in the move that shows the dialog: a move of its
// own before that would cost the window system another round trip.
void centreOnOwner(HWND dialog, WINDOWPOS &showing)
{
    const HWND owner = GetWindow(dialog, GW_OWNER);
    RECT ownerRect, dialogRect;
    if (!owner || !GetWindowRect(owner, &ownerRect) || !GetWindowRect(dialog, &dialogRect))
        return;
    const int width = dialogRect.right - dialogRect.left;
    const int height = dialogRect.bottom - dialogRect.top;
    showing.x = ownerRect.left + (ownerRect.right - ownerRect.left - width) / 2;
    showing.y = ownerRect.top + (ownerRect.bottom - ownerRect.top - height) / 2;
    showing.flags &= ~static_cast<UINT>(SWP_NOMOVE);
}

} // namespace


Text Win32InputDialog::ask(const InputDialogRequest &request)
{
    gate_.throwIfEnding();
    Exchange exchange{&request, {}, &open_};
    // The title and prompt are in the template, so that the dialog and its
    // prompt are created with them.
    const Win32DialogTemplate layout = inputDialogTemplate(request.title, promptWithLineBreaks(request.prompt, u"\r\n"));
    const INT_PTR result = DialogBoxIndirectParamW(instance_, layout.get(), owner_, dialogProcedure,
                                                   reinterpret_cast<LPARAM>(&exchange));
    open_ = nullptr;
    gate_.throwIfEnding();
    if (result == -1 || result == 0)
        throw RuntimeError(RuntimeErrorKind::DialogFailure);
    return result == IDOK ? exchange.answer : Text();
}

void Win32InputDialog::cancel()
{
    if (open_)
        EndDialog(open_, IDCANCEL);
}

void Win32InputDialog::dropKeyRepeatsIn(HWND control)
{
    // The control's own procedure is kept in its user data, which neither
    // an edit nor a button uses: read back without a window property, which
    // Wine looks up in its server, for each of the control's messages.
    SetWindowLongPtrW(control, GWLP_USERDATA, GetWindowLongPtrW(control, GWLP_WNDPROC));
    SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(dropKeyRepeats));
}

LRESULT CALLBACK Win32InputDialog::dropKeyRepeats(HWND control, UINT message, WPARAM wParam, LPARAM lParam)
{
    // A held Return would accept this dialog and the next with what is
    // typed, or with nothing; a held Escape would cancel both. Only the
    // first press of either counts. Before the dialog acts on Return or
    // Escape, it asks the control with the focus whether the control wants
    // the key itself: a repeat (bit 30, the key's previous state, set) is
    // claimed here, so that the dialog leaves it alone, and then dropped,
    // with the character it translates to. No hook: a hook would cost every
    // message the dialog's loop takes.
    const auto isRepeatedAnswerKey = [](UINT type, WPARAM key, LPARAM flags) {
        return (type == WM_KEYDOWN || type == WM_CHAR) && (key == VK_RETURN || key == VK_ESCAPE)
               && (flags & (1L << 30)) != 0;
    };
    switch (message) {
    case WM_GETDLGCODE:
        if (const auto *asked = reinterpret_cast<const MSG *>(lParam);
            asked && isRepeatedAnswerKey(asked->message, asked->wParam, asked->lParam))
            return DLGC_WANTMESSAGE;
        break;
    case WM_KEYDOWN:
    case WM_CHAR:
        if (isRepeatedAnswerKey(message, wParam, lParam))
            return 0;
        break;
    default:
        break;
    }
    const auto own = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(control, GWLP_USERDATA));
    return CallWindowProcW(own, control, message, wParam, lParam);
}

INT_PTR CALLBACK Win32InputDialog::dialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: {
        auto *exchange = reinterpret_cast<Exchange *>(lParam);
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        *exchange->open = dialog;
        const HWND answer = GetDlgItem(dialog, TARVEX_INPUT_ANSWER);
        SendMessageW(answer, EM_SETLIMITTEXT, maximumAnswerLength, 0);
        if (exchange->request->defaultAnswer)
            SetWindowTextW(answer, wide(*exchange->request->defaultAnswer));
        dropKeyRepeatsIn(answer);
        dropKeyRepeatsIn(GetDlgItem(dialog, IDOK));
        dropKeyRepeatsIn(GetDlgItem(dialog, IDCANCEL));
        SetFocus(answer);
        return FALSE; // the focus is set
    }
    case WM_WINDOWPOSCHANGING:
        if (auto *exchange = reinterpret_cast<Exchange *>(GetWindowLongPtrW(dialog, DWLP_USER))) {
            auto *showing = reinterpret_cast<WINDOWPOS *>(lParam);
            if (!exchange->placed && (showing->flags & SWP_SHOWWINDOW)) {
                exchange->placed = true;
                centreOnOwner(dialog, *showing);
            }
        }
        break;
    case WM_SYSCOMMAND:
        // The close box and Alt+F4 cancel, as Abbrechen does.
        if ((wParam & 0xFFF0) == SC_CLOSE) {
            SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
            return TRUE;
        }
        break;
    case WM_CLOSE:
        // Not the user's close box (above), but a request to close the
        // program (taskkill, an installer): the form ends it.
        SendMessageW(GetWindow(dialog, GW_OWNER), WM_CLOSE, 0, 0);
        return TRUE;
    case WM_CTLCOLORSTATIC:
        // Statics default to the window-text colour on the button face, a
        // pair that a colour scheme may make alike.
        if (GetDlgCtrlID(reinterpret_cast<HWND>(lParam)) == TARVEX_INPUT_PROMPT) {
            const auto dc = reinterpret_cast<HDC>(wParam);
            SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
            SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
            return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_BTNFACE));
        }
        break;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK: {
            auto *exchange = reinterpret_cast<Exchange *>(GetWindowLongPtrW(dialog, DWLP_USER));
            const HWND answer = GetDlgItem(dialog, TARVEX_INPUT_ANSWER);
            const int length = GetWindowTextLengthW(answer);
            std::vector<wchar_t> typed(static_cast<std::size_t>(length) + 1);
            const int got = GetWindowTextW(answer, typed.data(), length + 1);
            exchange->answer = cutToAnswerLength(fromWide(typed.data(), static_cast<std::size_t>(got)));
            EndDialog(dialog, IDOK);
            return TRUE;
        }
        case IDCANCEL:
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        default:
            break;
        }
        break;
    default:
        break;
    }
    return FALSE;
}

} // namespace tarvex
