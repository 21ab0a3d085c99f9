#pragma once

#include <string>

namespace tarvex {

// What the console front end's command line asks for. No argument runs the
// program; -h/--help and -V/--version answer on standard output; "--" ends
// the options; anything else is refused with a German message on standard
// error.
class ConsoleCommandLine {
public:
    enum class Action { Run, Help, Version, Refuse };

    ConsoleCommandLine(int argc, const char *const *argv);

    Action action() const noexcept { return action_; }

    // For every action but Run: writes the answer and gives the exit
    // status: 0, 1 if the answer could not be written (said on standard
    // error), or 2 for a refused argument.
    int answer(int outputFd, int errorFd) const;

    static const char *usage();

private:
    Action action_ = Action::Run;
    std::string refused_;
};

} // namespace tarvex
