#include "ClickHandler.h"

#include "ArithmeticErrors.h"
#include "BodyMassIndex.h"
#include "ErrorTrap.h"
#include "NumberConversion.h"
#include "PrintOperations.h"
#include "TextOperations.h"

#include <initializer_list>
#include <utility>

namespace tarvex {
namespace {

constexpr int carriageReturnCode = 13;
constexpr Integer resultsBeforeClearing = 10;

const QString dialogTitle = QStringLiteral(
    " norfanorfanorfanorfanorfanorfanorfanorfanorfanorfanorfa");
const QString resultLabel = QStringLiteral(" Ihr BodyMaßIndex ist: ");

QString joined(std::initializer_list<QString> parts)
{
    QString text;
    for (const QString &part : parts)
        text = joinTexts(text, part);
    return text;
}

// Prompt and title given; default answer, place and help left out.
InputDialogRequest promptWithTitle(QString prompt)
{
    InputDialogRequest request;
    request.prompt = std::move(prompt);
    request.title = dialogTitle;
    return request;
}

InputDialogRequest heightRequest()
{
    const QString cr = characterFromCode(carriageReturnCode);
    return promptWithTitle(joined({QStringLiteral("Bitte geben Sie Ihre"), cr,
                                   QStringLiteral("Körpergröße"), cr,
                                   QStringLiteral("in cm ein!")}));
}

InputDialogRequest weightRequest()
{
    const QString cr = characterFromCode(carriageReturnCode);
    return promptWithTitle(joined({QStringLiteral("Und nun bitte das Trauerspiel"), cr, cr,
                                   QStringLiteral("G E W I C H T"), cr, cr,
                                   QStringLiteral("in kg ein!")}));
}

} // namespace

void Command1_Click(Module1 &module, PrintSurface &form, InputDialog &dialog)
{
    Single height = 0;
    Single weight = 0;
    Single index = 0;

    ErrorTrap trap;
    trap.arm(ErrorTrapMode::ResumeNext);

    if (module.ResultCount >= resultsBeforeClearing) {
        trap.statement([&] { clearSurface(form); });
        trap.statement([&] { module.ResultCount = 0; });
        return;
    }

    trap.statement([&] { height = storeAsSingle(textToNumber(dialog.ask(heightRequest()))); });
    trap.statement([&] { weight = storeAsSingle(textToNumber(dialog.ask(weightRequest()))); });
    trap.statement([&] {
        const IndexResult result = computeIndex(height, weight);
        index = result.index;
        if (result.fault)
            raiseFloatingPointError();
    });
    trap.statement([&] { module.ResultCount = addChecked(module.ResultCount, 1); });
    trap.statement([&] {
        printItems(form, {PrintItem::text(resultLabel, PrintItemEnd::ContinueLine),
                          PrintItem::single(index, PrintItemEnd::EndLine)});
    });
    trap.statement([&] {
        printItems(form, {PrintItem::text(chooseVerdict(index), PrintItemEnd::EndLine)});
    });
    trap.statement([&] { printItems(form, {PrintItem::noValue(PrintItemEnd::EndLine)}); });
}

} // namespace tarvex
