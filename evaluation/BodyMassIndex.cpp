#include "BodyMassIndex.h"

#include <array>
#include <cfenv>
#include <cmath>

// WebAssembly has no floating-point flags to access.
#if defined(__clang__) && !defined(__EMSCRIPTEN__)
#pragma STDC FENV_ACCESS ON
#endif

namespace tarvex {
namespace {

constexpr double scaleFactor = 10000.0;

struct VerdictRow {
    Single upperBound; // the row holds indexes below this, down to the previous bound
    const char16_t *text;
};

constexpr char16_t belowSixteen[] = u" Exitus!!! Es riecht stark nach Verwesung";
constexpr char16_t fortyOneAndAbove[] =
    u" EXITUS!!! Sie sind tot und werden durch Verwesung Ihr BMI stark verbessern";

constexpr std::array<VerdictRow, 6> rowsFromSixteen{{
    {18.0f, u" Sie haben deutliches Untergewicht"},
    {20.0f, u" Sie haben leichtes Untergewicht"},
    {25.0f, u" Sie haben Idealgewicht"},
    {30.0f, u" Sie haben leichtes Übergewicht"},
    {40.0f, u" Sie haben starkes Übergewicht"},
    {41.0f, u" Sie haben behandlungsbedürfige Fettsucht (Adipositas)"},
}};

} // namespace

namespace {

// The IEEE-754 faults an operation raises, told from its operands and its
// result, as its flags would tell them: WebAssembly has no flags at all, and
// the values say the same on every platform.
bool isInvalid(double left, double right, double result)
{
    return std::isnan(result) && !std::isnan(left) && !std::isnan(right);
}

bool overflows(double left, double right, double result)
{
    return std::isinf(result) && std::isfinite(left) && std::isfinite(right);
}

} // namespace

IndexResult computeIndex(Single height, Single weight)
{
    // The arithmetic raises the processor's flags where it has them; the
    // caller's flags are put aside and back, so that this computation
    // leaves them as they were. By hand rather than with feholdexcept/
    // fesetenv: MinGW-w64's versions leave the SSE flags as they are.
    // Where there are no flags (WebAssembly), FE_ALL_EXCEPT is 0 and this
    // does nothing.
    const int callerFlags = std::fetestexcept(FE_ALL_EXCEPT);

    // The volatile operands and result pin the arithmetic between the flag
    // calls: without them the optimiser may move it past them, since GCC
    // does not honour FENV_ACCESS.
    volatile double heightWide = height;
    volatile double weightWide = weight;
    const double square = heightWide * heightWide;
    const double quotient = weightWide / square;
    const double product = quotient * scaleFactor;
    // IEEE-754 narrowing: round to nearest, infinity beyond the range.
    volatile Single index = static_cast<Single>(product);

    const bool divisionByZero = square == 0 && std::isfinite(weightWide) && weightWide != 0;
    const bool invalid = isInvalid(heightWide, heightWide, square) || isInvalid(weightWide, square, quotient)
                         || isInvalid(quotient, scaleFactor, product);
    const bool overflow = overflows(heightWide, heightWide, square)
                          || (overflows(weightWide, square, quotient) && square != 0)
                          || overflows(quotient, scaleFactor, product) || overflows(product, 0, index);
    std::feclearexcept(FE_ALL_EXCEPT);
    if (callerFlags != 0)
        std::feraiseexcept(callerFlags);
    return {index, divisionByZero || invalid || overflow};
}

Text chooseVerdict(Single index)
{
    if (!(index >= 16.0f)) // below 16, or unordered
        return belowSixteen;
    for (const VerdictRow &row : rowsFromSixteen) {
        if (index < row.upperBound)
            return row.text;
    }
    return fortyOneAndAbove;
}

} // namespace tarvex
