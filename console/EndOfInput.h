#pragma once

#include <exception>

namespace tarvex {

// Thrown by the console's dialog when the first dialog of an activation meets
// the end of input: the console's way of closing the window. Deliberately not
// a RuntimeError, so error trapping lets it through.
class EndOfInput : public std::exception {
public:
    const char *what() const noexcept override { return "end of input"; }
};

} // namespace tarvex
