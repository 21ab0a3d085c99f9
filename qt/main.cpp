#include "WindowCommandLine.h"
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

void explainUnreachableDisplays()
{
    std::fprintf(stderr,
                 "tarvex: Es ist keine grafische Anzeige erreichbar (versucht: %s), darum kann das Fenster "
                 "nicht geöffnet werden.\n",
                 tarvex::configuredDisplays().c_str());
}

// While the application connects to the display, a fatal message means the
// display could not be reached: say so in German and exit as above, rather
// than let Qt abort. Where a platform was chosen by name, Qt's own message
// says best what failed; it is passed on, and the exit is the same.
QtMessageHandler qtHandler = nullptr;
bool platformChosen = false;
void exitWhenDisplayFails(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtFatalMsg) {
        if (platformChosen)
            std::fprintf(stderr, "%s\n", qPrintable(message));
        else
            explainUnreachableDisplays();
        std::_Exit(1);
    }
    qtHandler(type, context, message);
}

} // namespace

int main(int argc, char *argv[])
{
    const tarvex::WindowCommandLine commandLine(argc, argv);
    if (commandLine.action() != tarvex::WindowCommandLine::Action::Run)
        return commandLine.answer();
    platformChosen = commandLine.platformChosen();
    tarvex::preferX11OverWayland();
    if (!platformChosen && !tarvex::displayConfigured()) {
        explainMissingDisplay();
        return 1;
    }
    qtHandler = qInstallMessageHandler(exitWhenDisplayFails);
    tarvex::WindowHost host(argc, argv);
    qInstallMessageHandler(qtHandler);
    if (const int refused = tarvex::WindowCommandLine::refuseLeftovers(argc, argv))
        return refused;
    return host.start();
}
