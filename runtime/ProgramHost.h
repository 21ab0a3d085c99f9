#pragma once

namespace tarvex {

// What starts the program: creates the start-up form, hands each activation
// of its button to the click handler, and ends when the form closes (or, on
// the console, when input ends). start() returns the process's exit status;
// the entry point only passes it on.
class ProgramHost {
public:
    virtual ~ProgramHost() = default;

    virtual int start() = 0;
};

} // namespace tarvex
