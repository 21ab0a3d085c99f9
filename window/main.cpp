#include "WindowHost.h"
#include "WindowManagerHints.h"

#include <cstdio>

int main(int argc, char *argv[])
{
    tarvex::preferX11OverWayland();
    if (!tarvex::displayAvailable()) {
        std::fputs("tarvex: Es ist keine grafische Anzeige erreichbar, weder über DISPLAY noch über "
                   "WAYLAND_DISPLAY, darum kann das Fenster nicht geöffnet werden.\n",
                   stderr);
        return 1;
    }
    tarvex::WindowHost host(argc, argv);
    return host.start();
}
