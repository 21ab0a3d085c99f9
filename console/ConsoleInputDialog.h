#pragma once

#include "InputDialog.h"

#include <string>

namespace tarvex {

class LineReader;
class OutputBuffer;

// The input dialog on a terminal: writes the title and the prompt (each CR
// starting a new line) to the prompt stream, then reads one line as the
// answer. At the end of input the answer is empty, as on cancel, except for
// the first dialog of an activation, which throws EndOfInput instead.
class ConsoleInputDialog : public InputDialog {
public:
    // Enough UTF-8 for the longest answer: three bytes per UTF-16 code unit.
    static constexpr std::size_t maximumLineBytes = 3 * maximumAnswerLength;

    ConsoleInputDialog(LineReader &input, OutputBuffer &prompts) : input_(input), prompts_(prompts) {}

    void beginActivation() noexcept { firstOfActivation_ = true; }
    Text ask(const InputDialogRequest &request) override;

private:
    LineReader &input_;
    OutputBuffer &prompts_;
    bool firstOfActivation_ = true;
    std::string shown_; // the last dialog as written, kept for its allocation
};

} // namespace tarvex
