#include "InputDialog.h"

namespace tarvex {

Text InputDialog::cutToAnswerLength(Text answer)
{
    if (answer.size() <= maximumAnswerLength)
        return answer;
    answer.resize(maximumAnswerLength);
    const char16_t last = answer.back();
    if (last >= 0xD800 && last <= 0xDBFF) // a high surrogate without its partner
        answer.pop_back();
    return answer;
}

} // namespace tarvex
