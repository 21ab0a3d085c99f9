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
    // Hold the caller's flags aside and start from clean, non-stop arithmetic.
    std::fenv_t callerEnvironment;
    std::feholdexcept(&callerEnvironment);

    // The volatile operands and result pin the arithmetic between the two
    // environment calls: without them the optimiser may fold it or move it
    // past the flag test, since GCC does not honour FENV_ACCESS.
    volatile double heightWide = height;
    volatile double weightWide = weight;
    const double square = heightWide * heightWide;
    const double quotient = weightWide / square;
    const double product = quotient * scaleFactor;
    // The hardware conversion, not storeAsSingle(): its overflow flag is part
    // of the fault this function reports. IEEE-754 gives infinity beyond range.
    volatile Single index = static_cast<Single>(product);

    const bool fault = std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW) != 0;
    std::fesetenv(&callerEnvironment);
    return {index, fault};
}

QString chooseVerdict(Single index)
{
    if (!(index >= 16.0f)) // below 16, or unordered
        return QString::fromUtf16(belowSixteen);
    for (const VerdictRow &row : rowsFromSixteen) {
        if (index < row.upperBound)
            return QString::fromUtf16(row.text);
    }
    return QString::fromUtf16(fortyOneAndAbove);
}

} // namespace tarvex
