#pragma once

#include <QString>

#include <optional>

namespace tarvex {

// The seven arguments of the input dialog. Only prompt and title are always
// given; the rest may be omitted, which leaves the dialog's own default.
struct InputDialogRequest {
    QString prompt; // a CR (U+000D) starts a new line
    QString title;
    std::optional<QString> defaultAnswer;
    std::optional<int> x;
    std::optional<int> y;
    std::optional<QString> helpFile;
    std::optional<int> helpContext;
};

// A modal input dialog: shows the prompt and the title over an empty (or
// default) answer field with confirm and cancel, and returns only when the
// user has answered. Confirm gives the typed text, cancel the empty text.
// A dialog that cannot be shown raises a RuntimeError.
class InputDialog {
public:
    // The longest answer, in UTF-16 code units: what a text field takes.
    // Longer input is cut there.
    static constexpr qsizetype maximumAnswerLength = 32767;

    virtual ~InputDialog() = default;

    virtual QString ask(const InputDialogRequest &request) = 0;
};

} // namespace tarvex
