#include "NumberConversion.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace tarvex {
namespace {

// A whole number of any size, in 32-bit limbs, the lowest first, with no
// zero limb at the top. Just what an exact division of one decimal by a
// power of ten needs.
class WholeNumber {
public:
    explicit WholeNumber(std::uint32_t value = 0)
    {
        if (value != 0)
            limbs_.push_back(value);
    }

    bool isZero() const { return limbs_.empty(); }

    std::size_t bitLength() const
    {
        if (limbs_.empty())
            return 0;
        std::uint32_t top = limbs_.back();
        std::size_t bits = 32 * (limbs_.size() - 1);
        while (top != 0) {
            ++bits;
            top >>= 1;
        }
        return bits;
    }

    // this = this * factor + addend
    void multiplyAdd(std::uint32_t factor, std::uint32_t addend)
    {
        std::uint64_t carry = addend;
        for (std::uint32_t &limb : limbs_) {
            carry += std::uint64_t{limb} * factor;
            limb = static_cast<std::uint32_t>(carry);
            carry >>= 32;
        }
        if (carry != 0)
            limbs_.push_back(static_cast<std::uint32_t>(carry));
    }

    void multiplyByPowerOfTen(std::size_t power)
    {
        for (; power >= 9; power -= 9)
            multiplyAdd(1000000000, 0);
        static constexpr std::uint32_t smallPowers[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};
        multiplyAdd(smallPowers[power], 0);
    }

    void shiftLeft(std::size_t bits)
    {
        if (limbs_.empty())
            return;
        limbs_.insert(limbs_.begin(), bits / 32, 0);
        const unsigned within = bits % 32;
        if (within == 0)
            return;
        std::uint32_t carry = 0;
        for (std::uint32_t &limb : limbs_) {
            const std::uint32_t next = limb >> (32 - within);
            limb = (limb << within) | carry;
            carry = next;
        }
        if (carry != 0)
            limbs_.push_back(carry);
    }

    void shiftRightByOne()
    {
        std::uint32_t carry = 0;
        for (std::size_t i = limbs_.size(); i-- > 0;) {
            const std::uint32_t next = limbs_[i] << 31;
            limbs_[i] = (limbs_[i] >> 1) | carry;
            carry = next;
        }
        if (!limbs_.empty() && limbs_.back() == 0)
            limbs_.pop_back();
    }

    // Subtracts `other` where that is no more than this; says whether it did.
    bool subtractIfNotMore(const WholeNumber &other)
    {
        if (compare(other) < 0)
            return false;
        std::int64_t borrow = 0;
        for (std::size_t i = 0; i < limbs_.size(); ++i) {
            std::int64_t difference = std::int64_t{limbs_[i]} - borrow - (i < other.limbs_.size() ? other.limbs_[i] : 0);
            borrow = difference < 0;
            limbs_[i] = static_cast<std::uint32_t>(difference + (borrow << 32));
        }
        while (!limbs_.empty() && limbs_.back() == 0)
            limbs_.pop_back();
        return true;
    }

private:
    int compare(const WholeNumber &other) const
    {
        if (limbs_.size() != other.limbs_.size())
            return limbs_.size() < other.limbs_.size() ? -1 : 1;
        for (std::size_t i = limbs_.size(); i-- > 0;) {
            if (limbs_[i] != other.limbs_[i])
                return limbs_[i] < other.limbs_[i] ? -1 : 1;
        }
        return 0;
    }

    std::vector<std::uint32_t> limbs_;
};

// A double's significand has 53 bits; the smallest subnormal is 2^-1074.
constexpr int significandBits = std::numeric_limits<double>::digits;
constexpr int lowestBinaryPower = std::numeric_limits<double>::min_exponent - significandBits; // -1074

// Digits beyond these cannot change the rounding once it is known whether
// any of them is not zero: a number halfway between two doubles has at most
// 767 significant digits.
constexpr std::size_t digitsKept = 780;

// Beyond 10^310 every number is an infinity, below 10^-324 (less than half
// the smallest subnormal) a zero.
constexpr std::int64_t aboveEveryDouble = 310;
constexpr std::int64_t belowEveryDouble = -324;

constexpr std::int64_t exponentLimit = std::int64_t{1} << 40;

} // namespace

double decimalToDouble(std::string_view number)
{
    // The significant digits as a whole number, and the power of ten it is
    // to be taken by.
    WholeNumber digits;
    std::size_t digitCount = 0;
    bool moreNonZero = false; // a non-zero digit beyond those kept
    std::int64_t power = 0;
    bool afterPoint = false;
    std::size_t pos = 0;
    for (; pos < number.size() && number[pos] != 'e' && number[pos] != 'E'; ++pos) {
        const char c = number[pos];
        if (c == '.') {
            afterPoint = true;
            continue;
        }
        const auto digit = static_cast<std::uint32_t>(c - '0');
        if (digitCount == 0 && digit == 0) {
            if (afterPoint)
                --power;
            continue;
        }
        if (digitCount < digitsKept) {
            digits.multiplyAdd(10, digit);
            ++digitCount;
            if (afterPoint)
                --power;
        } else {
            moreNonZero = moreNonZero || digit != 0;
            if (!afterPoint)
                ++power;
        }
    }
    if (digits.isZero())
        return 0.0;
    if (moreNonZero) {
        // A digit 1 after those kept: strictly between the kept digits and
        // the next number of that length, as the whole number is.
        digits.multiplyAdd(10, 1);
        ++digitCount;
        --power;
    }
    if (pos < number.size()) {
        ++pos;
        const bool negative = pos < number.size() && number[pos] == '-';
        if (pos < number.size() && (number[pos] == '-' || number[pos] == '+'))
            ++pos;
        std::int64_t exponent = 0;
        for (; pos < number.size(); ++pos)
            exponent = std::min(exponent * 10 + (number[pos] - '0'), exponentLimit);
        power += negative ? -exponent : exponent;
    }

    // The number lies in [10^(magnitude-1), 10^magnitude).
    const std::int64_t magnitude = power + static_cast<std::int64_t>(digitCount);
    if (magnitude > aboveEveryDouble)
        return std::numeric_limits<double>::infinity();
    if (magnitude <= belowEveryDouble)
        return 0.0;

    // number = numerator / denominator, both whole; then both are scaled by a
    // power of two so that the quotient has 55 or 56 bits: the significand,
    // a rounding bit and more.
    WholeNumber numerator = digits;
    WholeNumber denominator(1);
    if (power >= 0)
        numerator.multiplyByPowerOfTen(static_cast<std::size_t>(power));
    else
        denominator.multiplyByPowerOfTen(static_cast<std::size_t>(-power));
    const int scale = 55 - (static_cast<int>(numerator.bitLength()) - static_cast<int>(denominator.bitLength()));
    if (scale > 0)
        numerator.shiftLeft(static_cast<std::size_t>(scale));
    else
        denominator.shiftLeft(static_cast<std::size_t>(-scale));
    // Long division, one bit at a time, from the quotient's highest.
    std::uint64_t quotient = 0;
    denominator.shiftLeft(55);
    for (int bit = 55; bit >= 0; --bit) {
        if (numerator.subtractIfNotMore(denominator))
            quotient |= std::uint64_t{1} << bit;
        denominator.shiftRightByOne();
    }
    const bool remainder = !numerator.isZero();

    // number = (quotient + remainder) * 2^-scale. Keep 53 bits, or fewer
    // where the number is subnormal, and round the rest to nearest, ties to
    // even.
    int length = 0;
    for (std::uint64_t rest = quotient; rest != 0; rest >>= 1)
        ++length;
    const int dropped = std::max(length - significandBits, lowestBinaryPower + scale);
    if (dropped > length)
        return 0.0; // less than half the smallest subnormal
    std::uint64_t kept = quotient >> dropped;
    const bool half = (quotient >> (dropped - 1)) & 1;
    const bool beyondHalf = remainder || (quotient & ((std::uint64_t{1} << (dropped - 1)) - 1)) != 0;
    if (half && (beyondHalf || (kept & 1)))
        ++kept;
    // Exact, or an infinity where the rounded number is beyond the range.
    return std::ldexp(static_cast<double>(kept), dropped - scale);
}

} // namespace tarvex
