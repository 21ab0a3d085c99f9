#pragma once
// The index computations the tests know the answer of, to the bit, and the
// floating-point flags a caller may have raised before one: one table that
// tst_bodymassindex runs with QtTest and tst_sameresults runs on every build
// (under Wine and under Node too), so that a build whose arithmetic differs
// says which case.
//
// Plain C++ without a toolkit.

#include "BodyMassIndex.h"

#include <cfenv>
#include <limits>

namespace tarvex::testing {

struct IndexCase {
    const char *name;
    float height;
    float weight;
    float index;
    bool fault;
};

inline constexpr float infinity = std::numeric_limits<float>::infinity();
inline constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();

inline constexpr IndexCase indexCases[] = {
    {"175 cm, 70 kg", 175.0f, 70.0f, 22.857143402099609375f, false},
    {"160 cm, 50 kg", 160.0f, 50.0f, 19.53125f, false},
    {"190 cm, 120 kg", 190.0f, 120.0f, 33.240997314453125f, false},
    {"exactly 16", 150.0f, 36.0f, 16.0f, false},
    {"exactly 18", 200.0f, 72.0f, 18.0f, false},
    {"exactly 20", 100.0f, 20.0f, 20.0f, false},
    {"exactly 25", 180.0f, 81.0f, 25.0f, false},
    {"exactly 30", 200.0f, 120.0f, 30.0f, false},
    {"exactly 40", 150.0f, 90.0f, 40.0f, false},
    {"exactly 41", 200.0f, 164.0f, 41.0f, false},
    // 86.7 as a Single is a little less than 86.7, so the index stays below 30.
    {"86.7 kg lands below 30", 170.0f, 86.7f, 29.999998092651367f, false},
    {"weight 0", 175.0f, 0.0f, 0.0f, false},
    {"height 0", 0.0f, 70.0f, infinity, true},
    {"height and weight 0", 0.0f, 0.0f, notANumber, true},
    {"height 0, negative weight", 0.0f, -70.0f, -infinity, true},
    {"negative weight", 175.0f, -70.0f, -22.857143402099609375f, false},
    {"negative height", -175.0f, 70.0f, 22.857143402099609375f, false},
    {"overflow on storing", 1e-20f, 70.0f, infinity, true},
    {"infinite height", infinity, 70.0f, 0.0f, false},
    {"infinite weight", 175.0f, infinity, infinity, false},
    {"negative infinite weight", 175.0f, -infinity, -infinity, false},
    {"both infinite", infinity, infinity, notANumber, true},
    // Underflow and inexact results are not faults.
    {"underflow to zero", 1e19f, 1e-40f, 0.0f, false},
    {"underflow, 1e30 cm and 1e-30 kg", 1e30f, 1e-30f, 0.0f, false},
};

// Each flag a caller may have raised before a computation: afterwards the
// flags are the caller's, no more and no fewer, and a fault the caller
// raised does not count as the computation's. (WebAssembly has no flags.)
struct CallersFlags {
    const char *name;
    int flags;
};

inline constexpr CallersFlags callersFlags[] = {
    {"none", 0},
#if defined(FE_INVALID) && defined(FE_DIVBYZERO) && defined(FE_OVERFLOW) && defined(FE_UNDERFLOW) && defined(FE_INEXACT)
    {"invalid", FE_INVALID},
    {"division by zero", FE_DIVBYZERO},
    {"overflow", FE_OVERFLOW},
    {"underflow", FE_UNDERFLOW},
    {"inexact", FE_INEXACT},
    {"all", FE_ALL_EXCEPT},
#endif
};

// The computations the flags are tried with: one of each kind of result.
inline constexpr IndexCase flagComputations[] = {
    {"clean", 175.0f, 70.0f, 22.857143402099609375f, false},
    {"division by zero", 0.0f, 70.0f, infinity, true},
    {"no number", 0.0f, 0.0f, notANumber, true},
    {"overflow", 1e-20f, 70.0f, infinity, true},
    {"underflow", 1e30f, 1e-30f, 0.0f, false},
};

// A computation with the caller's `flags` raised before it: what it gives,
// and the flags raised once it is done.
struct AfterCallersFlags {
    IndexResult result;
    int flagsAfter;
};

inline AfterCallersFlags computeAfterCallersFlags(int flags, float height, float weight)
{
    std::feclearexcept(FE_ALL_EXCEPT);
    if (flags != 0)
        std::feraiseexcept(flags);
    const IndexResult result = computeIndex(height, weight);
    return {result, std::fetestexcept(FE_ALL_EXCEPT)};
}

} // namespace tarvex::testing
