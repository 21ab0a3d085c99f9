/*
 * Shortens an over-long answer by code units, then repairs its end.
 */
#include "InputDialog.h"

namespace tarvex {

Text InputDialog::cutToAnswerLength(Text answer)
{
    if (answer.size() <= maximumAnswerLength)
        return answer;
    answer.resize(maximumAnswerLength);
    const char16_t last = answer.back();
    // A pair straddling the limit leaves 32766 units.
    if (isHighSurrogate(last)) // without its partner
        answer.pop_back();
    return answer;
}

} // namespace tarvex
