/*
 * Converts between UTF-8 and UTF-16 by taking the input as it stands where it is well-formed, and
 * otherwise converting a repaired copy.
 */
#include "Utf8Conversion.h"

#include <utf8.h>

#include <iterator>

namespace tarvex {

Text fromUtf8(std::string_view bytes)
{
    Text text;
    // Enough for any input, as no character needs more units than bytes: three bytes give one
    // unit, four give two.
    text.reserve(bytes.size());
    if (utf8::is_valid(bytes.begin(), bytes.end())) {
        utf8::utf8to16(bytes.begin(), bytes.end(), std::back_inserter(text));
        return text;
    }
    std::string repaired;
    utf8::replace_invalid(bytes.begin(), bytes.end(), std::back_inserter(repaired));
    utf8::utf8to16(repaired.begin(), repaired.end(), std::back_inserter(text));
    return text;
}

void appendUtf8(TextView text, std::string &out)
{
    // The conversion may have appended part of the text before it throws; cutting back to this
    // length keeps what the caller already had.
    const std::size_t before = out.size();
    try {
        utf8::utf16to8(text.begin(), text.end(), std::back_inserter(out));
    } catch (const utf8::invalid_utf16 &) {
        // Start again with the lone surrogates replaced.
        out.resize(before);
        std::u16string repaired(text);
        for (std::size_t i = 0; i < repaired.size(); ++i) {
            const char16_t unit = repaired[i];
            const bool high = isHighSurrogate(unit);
            const bool low = isLowSurrogate(unit);
            const bool pairedHigh = high && i + 1 < repaired.size() && isLowSurrogate(repaired[i + 1]);
            // Steps over the low half too, or the next round would take it for a lone one: D83D
            // DE00 D83D becomes D83D DE00 FFFD.
            if (pairedHigh)
                ++i;
            else if (high || low)
                repaired[i] = 0xFFFD;
        }
        utf8::utf16to8(repaired.begin(), repaired.end(), std::back_inserter(out));
    }
}

std::string toUtf8(TextView text)
{
    std::string bytes;
    // An estimate, not a limit: a unit can need three bytes, and the string then grows.
    bytes.reserve(text.size() + text.size() / 2);
    appendUtf8(text, bytes);
    return bytes;
}

} // namespace tarvex
