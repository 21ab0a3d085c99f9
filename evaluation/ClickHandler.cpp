/*
 * Carries out one button activation as a run of separately trapped statements that share height,
 * weight and index. A run-time error abandons the statement it arises in and the next one still
 * runs with whatever the shared values hold by then. Module1's count decides the path: at ten the
 * form is cleared, below that two dialogs feed the index, which is then counted and printed.
 */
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

constexpr TextView dialogTitle = u" norfanorfanorfanorfanorfanorfanorfanorfanorfanorfanorfa";
constexpr TextView resultLabel = u" Ihr BodyMaßIndex ist: ";

Text joined(std::initializer_list<TextView> parts)
{
    Text text;
    for (TextView part : parts)
        text = joinTexts(text, part);
    return text;
}

// Prompt and title given; default answer, place and help left out.
InputDialogRequest promptWithTitle(Text prompt)
{
    InputDialogRequest request;
    request.prompt = std::move(prompt);
    request.title = Text(dialogTitle);
    return request;
}

InputDialogRequest heightRequest()
{
    const Text cr = characterFromCode(carriageReturnCode);
    return promptWithTitle(joined({u"Bitte geben Sie Ihre", cr, u"Körpergröße", cr, u"in cm ein!"}));
}

InputDialogRequest weightRequest()
{
    const Text cr = characterFromCode(carriageReturnCode);
    return promptWithTitle(
        joined({u"Und nun bitte das Trauerspiel", cr, cr, u"G E W I C H T", cr, cr, u"in kg ein!"}));
}

} // namespace

void Command1_Click(Module1 &module, PrintSurface &form, InputDialog &dialog)
{
    // Zero is what a failed dialog leaves behind: with height 0 and weight 70 the index becomes
    // infinite and is still printed.
    Single height = 0;
    Single weight = 0;
    Single index = 0;

    ErrorTrap trap;
    trap.arm(ErrorTrapMode::ResumeNext);

    // Returns before any dialog. Clearing and resetting are trapped apart, so a failed clearing
    // still brings the count back to 0.
    if (module.ResultCount >= resultsBeforeClearing) {
        trap.statement([&] { clearSurface(form); });
        trap.statement([&] { module.ResultCount = 0; });
        return;
    }

    trap.statement([&] { height = storeAsSingle(textToNumber(dialog.ask(heightRequest()))); });
    trap.statement([&] { weight = storeAsSingle(textToNumber(dialog.ask(weightRequest()))); });
    trap.statement([&] {
        const IndexResult result = computeIndex(height, weight);
        // Stored before the error is raised; otherwise a division by zero would print the initial
        // 0 instead of infinity.
        index = result.index;
        if (result.fault)
            raiseFloatingPointError();
    });
    trap.statement([&] { module.ResultCount = addChecked(module.ResultCount, 1); });
    trap.statement([&] {
        printItems(form, {PrintItem::text(Text(resultLabel), PrintItemEnd::ContinueLine),
                          PrintItem::single(index, PrintItemEnd::EndLine)});
    });
    trap.statement([&] {
        printItems(form, {PrintItem::text(chooseVerdict(index), PrintItemEnd::EndLine)});
    });
    trap.statement([&] { printItems(form, {PrintItem::noValue(PrintItemEnd::EndLine)}); });
}

} // namespace tarvex
