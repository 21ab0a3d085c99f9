/*
 * Turns arithmetic faults into RuntimeError, the one exception type that ErrorTrap can swallow.
 */
#include "ArithmeticErrors.h"

#include "RuntimeError.h"

#include <limits>

namespace tarvex {

void raiseFloatingPointError()
{
    throw RuntimeError(RuntimeErrorKind::FloatingPoint);
}

void raiseOverflowError()
{
    throw RuntimeError(RuntimeErrorKind::Overflow);
}

Integer addChecked(Integer left, Integer right)
{
    // The sum is taken as int, so 32767 + 1 gives 32768 and the range test sees it.
    const int sum = int{left} + int{right};
    if (sum < std::numeric_limits<Integer>::min() || sum > std::numeric_limits<Integer>::max())
        raiseOverflowError();
    return static_cast<Integer>(sum);
}

} // namespace tarvex
