/*
 * Gives each error kind a fixed message; the literals outlive the exception and need no
 * allocation.
 */
#include "RuntimeError.h"

namespace tarvex {

const char *RuntimeError::what() const noexcept
{
    switch (kind_) {
    case RuntimeErrorKind::InvalidArgument: return "invalid argument";
    case RuntimeErrorKind::TypeMismatch: return "type mismatch";
    case RuntimeErrorKind::Overflow: return "overflow";
    case RuntimeErrorKind::FloatingPoint: return "floating-point fault";
    case RuntimeErrorKind::SurfaceFailure: return "print surface failure";
    case RuntimeErrorKind::DialogFailure: return "input dialog failure";
    }
    // Reached only for a value that matches no case, such as a new kind not yet listed above.
    return "run-time error";
}

} // namespace tarvex
