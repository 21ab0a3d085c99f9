#include "WebInputDialog.h"

#include "AnswerAwaited.h"
#include "RuntimeError.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>

namespace tarvex {
namespace {

// Whether the page holds the answer to this activation's question `index`.
EM_JS(int, pageHasAnswer, (int index), { return index < Module.tarvexPage.answers.length; });

// The question the page is to ask next, given as UTF-16 code units and their
// count.
EM_JS(void, pageAwaitAnswer, (const char16_t *prompt, int promptLength, const char16_t *title, int titleLength), {
    Module.tarvexPage.question = {prompt : UTF16ToString(prompt, 2 * promptLength),
                                  title : UTF16ToString(title, 2 * titleLength)};
});

// The answer to question `index` as UTF-16 in memory the caller frees,
// ended by a zero code unit; null where there is no memory for it. A script
// can set an answer far longer than the field takes: only what the dialog
// keeps (one unit more, so that the cut can see a surrogate pair it would
// split) is copied.
EM_JS(char16_t *, pageAnswer, (int index, int longestKept), {
    const answer = Module.tarvexPage.answers[index].slice(0, longestKept);
    const bytes = 2 * answer.length + 2;
    const copy = _malloc(bytes);
    if (copy)
        stringToUTF16(answer, copy, bytes);
    return copy;
});

} // namespace

Text WebInputDialog::ask(const InputDialogRequest &request)
{
    const int index = asked_++;
    if (!pageHasAnswer(index)) {
        pageAwaitAnswer(request.prompt.data(), static_cast<int>(request.prompt.size()), request.title.data(),
                        static_cast<int>(request.title.size()));
        throw AnswerAwaited();
    }
    const std::unique_ptr<char16_t, decltype(&std::free)> answer(
        pageAnswer(index, static_cast<int>(maximumAnswerLength + 1)), &std::free);
    if (!answer)
        throw RuntimeError(RuntimeErrorKind::DialogFailure);
    return cutToAnswerLength(Text(answer.get()));
}

} // namespace tarvex
