#include "WebInputDialog.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>

namespace tarvex {
namespace {

// Shows the page's dialog and waits for its answer, which comes back as
// UTF-16 in memory the caller frees, ended by a zero code unit.
EM_ASYNC_JS(char16_t *, pageAsk, (const char16_t *prompt, int promptLength, const char16_t *title, int titleLength), {
    const answer = await Module.tarvexPage.ask(UTF16ToString(prompt, 2 * promptLength),
                                               UTF16ToString(title, 2 * titleLength));
    const bytes = 2 * answer.length + 2;
    const copy = _malloc(bytes);
    stringToUTF16(answer, copy, bytes);
    return copy;
});

} // namespace

Text WebInputDialog::ask(const InputDialogRequest &request)
{
    const std::unique_ptr<char16_t, decltype(&std::free)> answer(
        pageAsk(request.prompt.data(), static_cast<int>(request.prompt.size()), request.title.data(),
                static_cast<int>(request.title.size())),
        &std::free);
    return cutToAnswerLength(answer ? Text(answer.get()) : Text());
}

} // namespace tarvex
