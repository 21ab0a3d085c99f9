#pragma once

#include "ValueTypes.h"

namespace tarvex {

struct IndexResult {
    Single index = 0;
    // Invalid operation, division by zero or overflow happened on the way.
    // The index above is the IEEE default result either way.
    bool fault = false;
};

// weight / height² × 10000, worked in double and rounded once to Single.
// Takes and returns any value, zero, negative, infinite and NaN included.
IndexResult computeIndex(Single height, Single weight);

// The verdict line for an index: exactly one of eight texts, each starting
// with a blank. Not-a-number counts as below 16.
Text chooseVerdict(Single index);

} // namespace tarvex
