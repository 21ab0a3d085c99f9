#pragma once

#include "ProgramEnding.h"

namespace tarvex {

// Thrown by the console's dialog when the first dialog of an activation meets
// the end of input: the console's way of closing the window.
class EndOfInput : public ProgramEnding {
public:
    const char *what() const noexcept override { return "end of input"; }
};

} // namespace tarvex
