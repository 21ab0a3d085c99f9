#include "ConsoleInputDialog.h"

#include "EndOfInput.h"
#include "LineReader.h"
#include "OutputBuffer.h"

#include <utility>

namespace tarvex {

QString ConsoleInputDialog::ask(const InputDialogRequest &request)
{
    QString shown = request.title;
    shown += u'\n';
    shown += request.prompt;
    shown.replace(u'\r', u'\n');
    shown += u'\n';
    prompts_.write(shown.toUtf8());

    const bool first = std::exchange(firstOfActivation_, false);
    const std::optional<QByteArray> line = input_.readLine();
    if (!line) {
        if (first)
            throw EndOfInput();
        return {};
    }
    QString answer = QString::fromUtf8(*line);
    if (answer.size() > maximumAnswerLength) {
        answer.truncate(maximumAnswerLength);
        if (answer.back().isHighSurrogate())
            answer.chop(1);
    }
    return answer;
}

} // namespace tarvex
