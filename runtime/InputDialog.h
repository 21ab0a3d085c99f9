#pragma once

#include "ValueTypes.h"

#include <cstddef>
#include <optional>

namespace tarvex {

// The seven arguments of the input dialog. Only prompt and title are always
// given; the rest may be omitted, which leaves the dialog's own default.
struct InputDialogRequest {
    Text prompt; // a CR (U+000D) starts a new line
    Text title;
    std::optional<Text> defaultAnswer;
    std::optional<int> x;
    std::optional<int> y;
    std::optional<Text> helpFile;
    std::optional<int> helpContext;
};

// A modal input dialog: shows the prompt and the title over an empty (or
// default) answer field with confirm and cancel, and returns only when the
// user has answered. Confirm gives the typed text, cancel the empty text.
// A dialog that cannot be shown raises a RuntimeError. A dialog that the
// program's ending cancels (its window closed while it was open) throws
// ProgramEnding, and so does every dialog asked for after that.
class InputDialog {
public:
    // The longest answer, in UTF-16 code units: what a text field takes.
    // Longer input is cut there.
    static constexpr std::size_t maximumAnswerLength = 32767;

    virtual ~InputDialog() = default;

    virtual Text ask(const InputDialogRequest &request) = 0;

    // `answer` cut to maximumAnswerLength code units, never between the two
    // halves of a surrogate pair.
    static Text cutToAnswerLength(Text answer);

    // The prompt as a dialog shows it: each CR, which starts a new line,
    // made the line break of where it is shown (a line feed, or CR LF for
    // a Windows control). A lone CR would show as a blank there.
    static Text promptWithLineBreaks(TextView prompt, TextView lineBreak);
};

} // namespace tarvex
