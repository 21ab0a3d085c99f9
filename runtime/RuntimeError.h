#pragma once

#include <exception>

namespace tarvex {

enum class RuntimeErrorKind {
    InvalidArgument, // an operation was handed a value it cannot take
    TypeMismatch,    // a text holds no number
    Overflow,        // an Integer left its range
    FloatingPoint,   // invalid operation, division by zero or overflow in float arithmetic
    SurfaceFailure,  // the print surface could not print or clear
    DialogFailure,   // the input dialog could not be shown
};

// A run-time error raised by one of the run-time services. Error trapping in
// resume-next mode swallows exactly these; anything else (end of input on the
// console, std::bad_alloc) keeps propagating.
class RuntimeError : public std::exception {
public:
    explicit RuntimeError(RuntimeErrorKind kind) noexcept : kind_(kind) {}

    RuntimeErrorKind kind() const noexcept { return kind_; }
    const char *what() const noexcept override;

private:
    RuntimeErrorKind kind_;
};

} // namespace tarvex
