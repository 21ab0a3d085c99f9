#pragma once

#include <string>
#include <vector>

namespace tarvex::testing {

// What a program did with the standard input it was given.
struct ProgramRun {
    bool started = false;
    bool exited = false; // ended by itself, not by a signal
    int exitCode = -1;
    std::string output;  // standard output
    std::string errors;  // standard error
};

// Runs `program` with `arguments`, feeds it `input` on standard input and
// closes it, and collects both output streams until the program ends. All
// three streams are pipes, and they are served at the same time, so neither
// side can block the other however much passes.
ProgramRun runWithInput(const std::string &program, const std::string &input,
                        const std::vector<std::string> &arguments = {});

// The same, with the input written in pieces and a pause after each, so
// that each piece reaches the program in a read of its own.
ProgramRun runWithInputInPieces(const std::string &program, const std::vector<std::string> &pieces,
                                const std::vector<std::string> &arguments = {});

} // namespace tarvex::testing
