#pragma once

#include "RuntimeError.h"

#include <concepts>
#include <utility>

namespace tarvex {

enum class ErrorTrapMode : int {
    Off = 0,
    ResumeNext = -1,
};

// Error trapping for one handler call. A handler wraps each of its
// statements in statement(). Until armed, a run-time error propagates to the
// caller as usual; armed in resume-next mode, the failing statement is
// abandoned where it failed and the handler carries on with the next one,
// silently: no message, no log.
//
// Only RuntimeError is trapped. Other exceptions are not run-time errors of
// the program and are never swallowed here.
class ErrorTrap {
public:
    void arm(ErrorTrapMode mode) noexcept { mode_ = mode; }
    ErrorTrapMode mode() const noexcept { return mode_; }

    template <std::invocable Statement>
    void statement(Statement &&body)
    {
        if (mode_ != ErrorTrapMode::ResumeNext) {
            std::forward<Statement>(body)();
            return;
        }
        try {
            std::forward<Statement>(body)();
        } catch (const RuntimeError &) {
            // resume next
        }
    }

private:
    ErrorTrapMode mode_ = ErrorTrapMode::Off;
};

} // namespace tarvex
