#pragma once

#include "InputDialog.h"
#include "ProgramEnding.h"
#include "QtText.h"
#include "RuntimeError.h"

#include <QList>
#include <QString>

#include <optional>

namespace tarvex::testing {

// Answers dialogs from a script, in order, and keeps every request it was
// shown. A missing answer (nullopt) makes the dialog raise a run-time error;
// an exhausted script answers with the empty text, as a cancelled dialog does.
// From request number endsProgramAt on (counted from 0), the program is
// ending: the dialog throws ProgramEnding, as a closed window's does.
class ScriptedInputDialog : public InputDialog {
public:
    ScriptedInputDialog() = default;
    explicit ScriptedInputDialog(QList<std::optional<QString>> script) : answers(std::move(script)) {}

    Text ask(const InputDialogRequest &request) override
    {
        requests << request;
        if (endsProgramAt >= 0 && requests.size() > endsProgramAt)
            throw ProgramEnding();
        if (answers.isEmpty())
            return {};
        const std::optional<QString> answer = answers.takeFirst();
        if (!answer)
            throw RuntimeError(RuntimeErrorKind::DialogFailure);
        return text(*answer);
    }

    QList<std::optional<QString>> answers;
    QList<InputDialogRequest> requests;
    qsizetype endsProgramAt = -1;
};

} // namespace tarvex::testing
