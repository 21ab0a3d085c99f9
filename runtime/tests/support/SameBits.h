#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

namespace tarvex::testing {

// A value's bits as another type of the same size. Not std::bit_cast: the
// WebAssembly build's library lacks it, and the same-results test runs
// there too.
template <typename To, typename From>
To bitsAs(From from)
{
    static_assert(sizeof(To) == sizeof(From));
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}

// Equal to the bit, so that -0 and 0 differ; any NaN equals any NaN.
inline bool sameBits(double a, double b)
{
    return bitsAs<std::uint64_t>(a) == bitsAs<std::uint64_t>(b) || (std::isnan(a) && std::isnan(b));
}

inline bool sameBits(float a, float b)
{
    return bitsAs<std::uint32_t>(a) == bitsAs<std::uint32_t>(b) || (std::isnan(a) && std::isnan(b));
}

} // namespace tarvex::testing
