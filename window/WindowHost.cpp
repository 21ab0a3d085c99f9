#include "WindowHost.h"

namespace tarvex {

WindowHost::WindowHost(int &argc, char **argv) : application_(argc, argv), form_(module_)
{
}

int WindowHost::start()
{
    form_.show();
    return application_.exec();
}

} // namespace tarvex
