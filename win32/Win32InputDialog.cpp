#include "Win32InputDialog.h"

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
    Exchange exchange{&request, displayedPrompt(request.prompt), {}};
    const INT_PTR result = DialogBoxParamW(instance_, MAKEINTRESOURCEW(TARVEX_INPUT_DIALOG), owner_,
                                           dialogProcedure, reinterpret_cast<LPARAM>(&exchange));
    if (result == -1 || result == 0)
        throw RuntimeError(RuntimeErrorKind::DialogFailure);
    return result == IDOK ? exchange.answer : Text();
}

INT_PTR CALLBACK Win32InputDialog::dialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: {
        auto *exchange = reinterpret_cast<Exchange *>(lParam);
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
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
