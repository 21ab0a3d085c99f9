#pragma once

#include <exception>

namespace tarvex {

// Thrown by an input dialog when the program is ending while it is open or
// about to open: its window was closed, the session ended, or (on the
// console) the input ended. Deliberately not a RuntimeError, so error
// trapping lets it through: the activation ends where it is, and nothing is
// asked or printed after it. The front end then ends the program.
class ProgramEnding : public std::exception {
public:
    const char *what() const noexcept override { return "the program is ending"; }
};

} // namespace tarvex
