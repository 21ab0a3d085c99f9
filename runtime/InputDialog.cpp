/*
 * Two stateless text helpers around a dialog: one bounds the answer, the other rewrites the
 * prompt's line breaks.
 */
#include "InputDialog.h"

namespace tarvex {

Text InputDialog::cutToAnswerLength(Text answer)
{
    if (answer.size() <= maximumAnswerLength)
        return answer;
    answer.resize(maximumAnswerLength);
    const char16_t last = answer.back();
    // The result is then 32766 units long.
    if (isHighSurrogate(last)) // without its partner
        answer.pop_back();
    return answer;
}

Text InputDialog::promptWithLineBreaks(TextView prompt, TextView lineBreak)
{
    Text shown;
    // Only a guess: CR LF breaks add one unit each, and appending grows past it.
    shown.reserve(prompt.size() + 8);
    for (const char16_t unit : prompt) {
        if (unit == u'\r')
            shown += lineBreak;
        else
            shown += unit;
    }
    return shown;
}

} // namespace tarvex
