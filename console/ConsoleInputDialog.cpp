#include "ConsoleInputDialog.h"

#include "EndOfInput.h"
#include "LineReader.h"
#include "OutputBuffer.h"
#include "Utf8Conversion.h"

#include <utility>

namespace tarvex {

Text ConsoleInputDialog::ask(const InputDialogRequest &request)
{
    shown_.clear();
    appendUtf8(request.title, shown_);
    shown_ += '\n';
    appendUtf8(promptWithLineBreaks(request.prompt, u"\n"), shown_);
    shown_ += '\n';
    prompts_.write(shown_);

    const bool first = std::exchange(firstOfActivation_, false);
    const std::optional<std::string> line = input_.readLine();
    if (!line) {
        if (first)
            throw EndOfInput();
        return {};
    }
    return cutToAnswerLength(fromUtf8(*line));
}

} // namespace tarvex
