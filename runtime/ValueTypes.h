#pragma once

#include <cstdint>
#include <limits>

namespace tarvex {

// The two numeric types the program's logic works with. A Single is an
// IEEE-754 binary32; an Integer is 16 bits wide on purpose, so that overflow
// checks trigger at the same place they always did.
using Single = float;
using Integer = std::int16_t;

static_assert(std::numeric_limits<Single>::is_iec559 && sizeof(Single) == 4,
              "Single must be an IEEE-754 binary32");
static_assert(std::numeric_limits<double>::is_iec559,
              "conversions rely on IEEE-754 doubles");

} // namespace tarvex
