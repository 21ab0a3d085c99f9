#include "BodyMassIndex.h"

#include <array>
#include <cfenv>

#ifdef __clang__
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

IndexResult computeIndex(Single height, Single weight)
{
    // Put the caller's flags aside and start from clear ones, so that only
    // this computation's faults count. By hand rather than with
    // feholdexcept/fesetenv: MinGW-w64's versions leave the SSE flags as
    // they are, and its fesetexceptflag unmasks traps. Clearing, testing and
    // raising flags behave alike everywhere. Traps stay masked, as both
    // platforms start.
    const int callerFlags = std::fetestexcept(FE_ALL_EXCEPT);
    std::feclearexcept(FE_ALL_EXCEPT);

    // The volatile operands and result pin the arithmetic between the flag
    // calls: without them the optimiser may fold it or move it past the
    // flag test, since GCC does not honour FENV_ACCESS.
    volatile double heightWide = height;
    volatile double weightWide = weight;
    const double square = heightWide * heightWide;
    const double quotient = weightWide / square;
    const double product = quotient * scaleFactor;
    // The hardware conversion, not storeAsSingle(): its overflow flag is part
    // of the fault this function reports. IEEE-754 gives infinity beyond range.
    volatile Single index = static_cast<Single>(product);

    const bool fault = std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW) != 0;
    std::feclearexcept(FE_ALL_EXCEPT);
    if (callerFlags != 0)
        std::feraiseexcept(callerFlags);
    return {index, fault};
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
