#include "ConsoleCommandLine.h"
#include "ConsoleHost.h"

#include <string>
#include <vector>

#ifdef _WIN32
#include "Utf8Conversion.h"
#endif

namespace {

int run(int argc, char **argv)
{
    constexpr int standardInput = 0, standardOutput = 1, standardError = 2;
    const tarvex::ConsoleCommandLine commandLine(argc, argv);
    if (commandLine.action() != tarvex::ConsoleCommandLine::Action::Run)
        return commandLine.answer(standardOutput, standardError);
    tarvex::ConsoleHost host(standardInput, standardOutput, standardError);
    return host.start();
}

} // namespace

#ifdef _WIN32
// The arguments as Windows has them, in Unicode, not in the ANSI code page:
// passed on as UTF-8, as on every other platform.
int wmain(int argc, wchar_t **argv)
{
    std::vector<std::string> arguments;
    for (int i = 0; i < argc; ++i)
        arguments.push_back(tarvex::toUtf8(tarvex::TextView(reinterpret_cast<const char16_t *>(argv[i]))));
    std::vector<char *> pointers;
    for (std::string &argument : arguments)
        pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    return run(argc, pointers.data());
}
#else
int main(int argc, char **argv)
{
    return run(argc, argv);
}
#endif
