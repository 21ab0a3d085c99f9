#include "WebInputDialog.h"

#include "AnswerAwaited.h"
#include "PageFunctions.h"
#include "RuntimeError.h"

#include <cstdlib>
#include <memory>

namespace tarvex {

Text WebInputDialog::ask(const InputDialogRequest &request)
{
    const int index = asked_++;
    if (!pageHasAnswer(index)) {
        const Text prompt = promptWithLineBreaks(request.prompt, u"\n");
        pageAwaitAnswer(prompt.data(), static_cast<int>(prompt.size()), request.title.data(),
                        static_cast<int>(request.title.size()));
        throw AnswerAwaited();
    }
    // One unit more than the field keeps, so that the cut can see a
    // surrogate pair it would split.
    const std::unique_ptr<char16_t, decltype(&std::free)> answer(
        pageAnswer(index, static_cast<int>(maximumAnswerLength + 1)), &std::free);
    if (!answer)
        throw RuntimeError(RuntimeErrorKind::DialogFailure);
    return cutToAnswerLength(Text(answer.get()));
}

} // namespace tarvex
