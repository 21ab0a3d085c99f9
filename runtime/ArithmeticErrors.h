#pragma once

#include "ValueTypes.h"

namespace tarvex {

// Raise the run-time error for a floating-point fault (invalid operation,
// division by zero or overflow) that a computation has detected.
[[noreturn]] void raiseFloatingPointError();

// Raise the run-time error for an Integer that left its range.
[[noreturn]] void raiseOverflowError();

// `left + right` as a 16-bit addition; raises the overflow error instead of
// wrapping.
Integer addChecked(Integer left, Integer right);

} // namespace tarvex
