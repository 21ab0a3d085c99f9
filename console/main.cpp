#include "ConsoleHost.h"

#include <unistd.h>

int main()
{
    tarvex::ConsoleHost host(STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO);
    return host.start();
}
