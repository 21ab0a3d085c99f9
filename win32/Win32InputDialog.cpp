#include "Win32InputDialog.h"

#include "ProgramEnding.h"
#include "RuntimeError.h"
#include "WideText.h"
#include "Win32ResourceIds.h"

#include <vector>

namespace tarvex {
namespace {

struct Exchange {
    const InputDialogRequest *request;
    Text prompt;
    Text answer;
    HWND *open; // where the open dialog is known while it is open
};

void centreOnOwner(HWND dialog)
{
    const HWND owner = GetWindow(dialog, GW_OWNER);
    RECT ownerRect, dialogRect;
    if (!owner || !GetWindowRect(owner, &ownerRect) || !GetWindowRect(dialog, &dialogRect))
        return;
    const int width = dialogRect.right - dialogRect.left;
    const int height = dialogRect.bottom - dialogRect.top;
    SetWindowPos(dialog, nullptr, ownerRect.left + (ownerRect.right - ownerRect.left - width) / 2,
                 ownerRect.top + (ownerRect.bottom - ownerRect.top - height) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace

Text Win32InputDialog::displayedPrompt(TextView prompt)
{
    Text shown;
    shown.reserve(prompt.size() + 8);
    for (char16_t unit : prompt) {
        if (unit == u'\r')
            shown += u"\r\n";
        else
            shown += unit;
    }
    return shown;
}

Text Win32InputDialog::ask(const InputDialogRequest &request)
{
    if (programEnding_)
        throw ProgramEnding();
    Exchange exchange{&request, displayedPrompt(request.prompt), {}, &open_};
    // The dialog's own message loop offers each message to this thread's
    // message filters before the dialog sees it.
    const HHOOK repeats = SetWindowsHookExW(WH_MSGFILTER, dropKeyRepeats, nullptr, GetCurrentThreadId());
    const INT_PTR result = DialogBoxParamW(instance_, MAKEINTRESOURCEW(TARVEX_INPUT_DIALOG), owner_,
                                           dialogProcedure, reinterpret_cast<LPARAM>(&exchange));
    if (repeats)
        UnhookWindowsHookEx(repeats);
    open_ = nullptr;
    if (programEnding_)
        throw ProgramEnding();
    if (result == -1 || result == 0)
        throw RuntimeError(RuntimeErrorKind::DialogFailure);
    return result == IDOK ? exchange.answer : Text();
}

void Win32InputDialog::endForProgramEnding()
{
    programEnding_ = true;
    if (open_)
        EndDialog(open_, IDCANCEL);
}

LRESULT CALLBACK Win32InputDialog::dropKeyRepeats(int code, WPARAM wParam, LPARAM lParam)
{
    // A held Return would accept this dialog and the next with what is
    // typed, or with nothing; a held Escape would cancel both. Only the
    // first press of either counts: a repeat has the key's previous state,
    // bit 30, set.
    if (code == MSGF_DIALOGBOX) {
        const auto *message = reinterpret_cast<const MSG *>(lParam);
        const bool answers = message->wParam == VK_RETURN || message->wParam == VK_ESCAPE;
        if (message->message == WM_KEYDOWN && answers && (message->lParam & (1 << 30)))
            return TRUE;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

INT_PTR CALLBACK Win32InputDialog::dialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: {
        auto *exchange = reinterpret_cast<Exchange *>(lParam);
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        *exchange->open = dialog;
        SetWindowTextW(dialog, wide(exchange->request->title));
        SetDlgItemTextW(dialog, TARVEX_INPUT_PROMPT, wide(exchange->prompt));
        const HWND answer = GetDlgItem(dialog, TARVEX_INPUT_ANSWER);
        SendMessageW(answer, EM_SETLIMITTEXT, maximumAnswerLength, 0);
        if (exchange->request->defaultAnswer)
            SetWindowTextW(answer, wide(*exchange->request->defaultAnswer));
        centreOnOwner(dialog);
        SetFocus(answer);
        return FALSE; // the focus is set
    }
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
        if (reinterpret_cast<HWND>(lParam) == GetDlgItem(dialog, TARVEX_INPUT_PROMPT)) {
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
