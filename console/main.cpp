#include "ConsoleHost.h"

int main()
{
    constexpr int standardInput = 0, standardOutput = 1, standardError = 2;
    tarvex::ConsoleHost host(standardInput, standardOutput, standardError);
    return host.start();
}
