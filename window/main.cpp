#include "WindowHost.h"
#include "WindowManagerHints.h"

#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace {

void explainMissingDisplay()
{
    std::fputs("tarvex: Es ist keine grafische Anzeige erreichbar, weder über DISPLAY noch über "
               "WAYLAND_DISPLAY, darum kann das Fenster nicht geöffnet werden.\n",
               stderr);
}

// While the application connects to the display, a fatal message means the
// display could not be reached: say so in German and exit as above, rather
// than let Qt abort.
QtMessageHandler qtHandler = nullptr;
void exitWhenDisplayFails(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtFatalMsg) {
        explainMissingDisplay();
        std::_Exit(1);
    }
    qtHandler(type, context, message);
}

} // namespace

int main(int argc, char *argv[])
{
    tarvex::preferX11OverWayland();
    if (!tarvex::displayConfigured()) {
        explainMissingDisplay();
        return 1;
    }
    qtHandler = qInstallMessageHandler(exitWhenDisplayFails);
    tarvex::WindowHost host(argc, argv);
    qInstallMessageHandler(qtHandler);
    return host.start();
}
