/*
 * Builds texts from a code unit or from two texts, without checking surrogate pairing.
 */
#include "TextOperations.h"

#include "RuntimeError.h"

namespace tarvex {

Text characterFromCode(int code)
{
    if (code < 0 || code > 0xFFFF)
        throw RuntimeError(RuntimeErrorKind::InvalidArgument);
    // 0xD800 gives a lone high surrogate.
    return Text(1, static_cast<char16_t>(code));
}

Text joinTexts(TextView left, TextView right)
{
    Text joined;
    // Reserving the full length spares a reallocation between the appends.
    joined.reserve(left.size() + right.size());
    joined.append(left);
    joined.append(right);
    return joined;
}

} // namespace tarvex
