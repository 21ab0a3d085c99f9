#include "ConsoleCommandLine.h"
#include "ConsoleHost.h"

int main(int argc, char **argv)
{
    constexpr int standardInput = 0, standardOutput = 1, standardError = 2;
    const tarvex::ConsoleCommandLine commandLine(argc, argv);
    if (commandLine.action() != tarvex::ConsoleCommandLine::Action::Run)
        return commandLine.answer(standardOutput, standardError);
    tarvex::ConsoleHost host(standardInput, standardOutput, standardError);
    return host.start();
}
