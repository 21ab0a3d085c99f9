#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace tarvex {

// The value types the program's logic works with. A Single is an IEEE-754
// binary32, whose rounding the printed results show. An Integer is 16 bits
// wide: counting past 32,767 raises the overflow error. A Text is a
// length-counted string of UTF-16 code units, as every text of the program
// is.
using Single = float;
using Integer = std::int16_t;
using Text = std::u16string;
using TextView = std::u16string_view;

// The two halves of a UTF-16 surrogate pair: a high one comes first.
constexpr bool isHighSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

constexpr bool isLowSurrogate(char16_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

static_assert(std::numeric_limits<Single>::is_iec559 && sizeof(Single) == 4,
              "Single must be an IEEE-754 binary32");
static_assert(std::numeric_limits<double>::is_iec559,
              "conversions rely on IEEE-754 doubles");

} // namespace tarvex
