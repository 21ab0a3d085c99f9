#pragma once

#include "ValueTypes.h"

namespace tarvex {

// State that outlives a click: one instance lives as long as the program.
struct Module1 {
    // Evaluations since the start or since the window was last cleared, 0 to 10.
    Integer ResultCount = 0;
};

} // namespace tarvex
