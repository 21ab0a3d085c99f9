#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

namespace tarvex::testing {

// Equal to the bit, so that -0 and 0 differ; any NaN equals any NaN.
inline bool sameBits(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b) || (std::isnan(a) && std::isnan(b));
}

inline bool sameBits(float a, float b)
{
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b) || (std::isnan(a) && std::isnan(b));
}

} // namespace tarvex::testing
