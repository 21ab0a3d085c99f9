#include "NumberConversion.h"

#include "RuntimeError.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

#if TARVEX_NO_FLOAT_CHARCONV
#define FMT_HEADER_ONLY
// No thousands separator from the C++ locale, which nothing here asks for:
// asking would bring in the whole of the library's locale code.
#define FMT_STATIC_THOUSANDS_SEPARATOR '.'

#include <fmt/format.h>
#endif

namespace tarvex {
namespace {

bool isBlank(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\u00A0';
}

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// Exponents far beyond any double are all alike; saturating keeps the
// arithmetic below in range however many digits the text has.
constexpr std::int64_t exponentLimit = std::int64_t{1} << 40;

std::int64_t saturated(std::int64_t value)
{
    return std::clamp(value, -exponentLimit, exponentLimit);
}

// A whole number in decimal digits, without the C library's printf.
std::string decimal(std::uint64_t number)
{
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, number);
    return std::string(digits, result.ptr);
}

} // namespace

double textToNumber(TextView text)
{
    if (text.empty())
        return 0.0;

    const std::size_t length = text.size();
    std::size_t pos = 0;
    while (pos < length && isBlank(text[pos]))
        ++pos;

    bool negative = false;
    if (pos < length && (text[pos] == u'+' || text[pos] == u'-')) {
        negative = text[pos] == u'-';
        ++pos;
    }

    // The number is copied as plain ASCII in the form std::from_chars reads.
    // Alongside, track the decimal magnitude of its leading non-zero digit:
    // from_chars reports overflow and underflow alike, and this tells them apart.
    std::string number;
    bool seenSeparator = false;
    bool seenNonZero = false;
    std::int64_t digitCount = 0;
    std::int64_t integerDigits = 0;
    std::int64_t leadingFractionZeros = 0;
    for (; pos < length; ++pos) {
        const char16_t c = text[pos];
        if (isDigit(c)) {
            number.push_back(static_cast<char>(c));
            ++digitCount;
            if (c != u'0')
                seenNonZero = true;
            if (!seenSeparator) {
                if (seenNonZero)
                    integerDigits = saturated(integerDigits + 1);
            } else if (!seenNonZero) {
                leadingFractionZeros = saturated(leadingFractionZeros + 1);
            }
        } else if ((c == u',' || c == u'.') && !seenSeparator) {
            seenSeparator = true;
            number.push_back('.');
        } else {
            break;
        }
    }
    if (digitCount == 0)
        throw RuntimeError(RuntimeErrorKind::TypeMismatch);
    // Roughly 10^magnitude: enough to tell an overflow from an underflow.
    std::int64_t magnitude = integerDigits > 0 ? integerDigits : -leadingFractionZeros;

    if (pos < length && (text[pos] == u'e' || text[pos] == u'E')) {
        std::size_t exponentPos = pos + 1;
        bool exponentNegative = false;
        if (exponentPos < length && (text[exponentPos] == u'+' || text[exponentPos] == u'-')) {
            exponentNegative = text[exponentPos] == u'-';
            ++exponentPos;
        }
        if (exponentPos < length && isDigit(text[exponentPos])) {
            std::int64_t exponent = 0;
            number.push_back('e');
            if (exponentNegative)
                number.push_back('-');
            for (; exponentPos < length && isDigit(text[exponentPos]); ++exponentPos) {
                number.push_back(static_cast<char>(text[exponentPos]));
                exponent = saturated(exponent * 10 + (text[exponentPos] - u'0'));
            }
            magnitude = saturated(magnitude + (exponentNegative ? -exponent : exponent));
        }
    }

#if TARVEX_NO_FLOAT_CHARCONV
    // This standard library reads no floating point. The grammar above lets
    // through only what decimalToDouble reads whole.
    const double value = decimalToDouble(number);
#else
    double value = 0.0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value,
                                              std::chars_format::general);
    if (error == std::errc::result_out_of_range) {
        value = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (error != std::errc{} || end != number.data() + number.size()) {
        // The grammar above only lets through what from_chars reads whole.
        throw RuntimeError(RuntimeErrorKind::TypeMismatch);
    }
#endif
    return negative ? -value : value;
}

Single storeAsSingle(double value)
{
    // IEEE-754 conversion: round to nearest, ties to even, and an infinity
    // beyond the largest Single. Spelled out for the overflow case, where a
    // plain cast would not be defined C++.
    constexpr double firstToInfinity = 0x1.ffffffp127; // largest Single plus half an ulp
    if (std::isnan(value))
        return std::numeric_limits<Single>::quiet_NaN();
    if (std::fabs(value) >= firstToInfinity)
        return value > 0 ? std::numeric_limits<Single>::infinity() : -std::numeric_limits<Single>::infinity();
    return static_cast<Single>(value);
}

Text singleToText(Single value)
{
    if (std::isnan(value))
        return u"keine Zahl";
    if (std::isinf(value))
        return value > 0 ? u"unendlich" : u"-unendlich";

#if TARVEX_NO_FLOAT_CHARCONV
    // This standard library writes no floating point: the shortest digits
    // from Dragonbox, fmt's own algorithm, taken without fmt's formatting
    // around it (which would make up most of the page's core), in
    // std::to_chars' layout.
    const auto shortest = fmt::detail::dragonbox::to_decimal(value);
    const std::string written =
        layOutLikeToChars(value, (std::signbit(value) ? "-" : "") + decimal(shortest.significand) + 'e'
                                     + (shortest.exponent < 0 ? "-" : "")
                                     + decimal(static_cast<std::uint64_t>(std::abs(shortest.exponent))));
    const char *buffer = written.data();
    const char *end = buffer + written.size();
#else
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (error != std::errc{})
        throw RuntimeError(RuntimeErrorKind::InvalidArgument); // cannot happen: 32 bytes hold any Single
#endif
    // The digits are ASCII only, which widens code unit by code unit.
    Text text(buffer, end);
    std::replace(text.begin(), text.end(), u'.', u',');
    return text;
}

std::string layOutLikeToChars(Single value, std::string_view shortest)
{
    // The significant digits, without leading or trailing zeros, and the
    // power of ten of the first of them.
    std::string digits;
    int firstDigitPower = 0;
    int pointAt = -1; // digits (zeros included) before the point
    int seen = 0;
    int leadingZeros = 0;
    std::size_t pos = 0;
    const bool negative = !shortest.empty() && shortest[0] == '-';
    if (negative)
        ++pos;
    for (; pos < shortest.size() && shortest[pos] != 'e' && shortest[pos] != 'E'; ++pos) {
        const char c = shortest[pos];
        if (c == '.') {
            pointAt = seen;
            continue;
        }
        if (digits.empty() && c == '0')
            ++leadingZeros;
        else
            digits.push_back(c);
        ++seen;
    }
    if (pointAt < 0)
        pointAt = seen;
    int exponent = 0;
    if (pos < shortest.size()) {
        std::from_chars(shortest.data() + pos + 1 + (shortest[pos + 1] == '+'), shortest.data() + shortest.size(),
                        exponent);
    }
    while (!digits.empty() && digits.back() == '0')
        digits.pop_back();
    const std::string sign = negative ? "-" : "";
    if (digits.empty())
        return sign + "0";
    firstDigitPower = pointAt - leadingZeros - 1 + exponent;

    std::string scientific = sign + digits.substr(0, 1);
    if (digits.size() > 1)
        scientific += '.' + digits.substr(1);
    const int power = firstDigitPower < 0 ? -firstDigitPower : firstDigitPower;
    scientific += firstDigitPower < 0 ? "e-" : "e+";
    if (power < 10)
        scientific += '0';
    scientific += decimal(static_cast<std::uint64_t>(power));

    std::string fixed = sign;
    const int digitCount = static_cast<int>(digits.size());
    if (firstDigitPower < 0) {
        fixed += "0." + std::string(static_cast<std::size_t>(-firstDigitPower - 1), '0') + digits;
    } else if (digitCount > firstDigitPower + 1) {
        fixed += digits.substr(0, static_cast<std::size_t>(firstDigitPower + 1)) + '.'
                 + digits.substr(static_cast<std::size_t>(firstDigitPower + 1));
    } else {
        fixed += digits + std::string(static_cast<std::size_t>(firstDigitPower + 1 - digitCount), '0');
    }
    if (fixed.size() > scientific.size())
        return scientific;
    if (digitCount < firstDigitPower + 1) {
        // A whole number: fixed form writes the value's own digits, not the
        // shortest ones padded. Fixed is only ever shorter below 10^15.
        fixed = sign + decimal(static_cast<std::uint64_t>(std::fabs(static_cast<double>(value))));
    }
    return fixed;
}

} // namespace tarvex
