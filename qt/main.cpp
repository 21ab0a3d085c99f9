#include "WindowCommandLine.h"
#include "WindowHost.h"
#include "WindowManagerHints.h"

#include <QRegularExpression>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <vector>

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

// The Debian package that brings Qt's module for a display, where Debian
// has one.
QString packageOfPlatformPlugin(const QString &plugin)
{
    return plugin.startsWith(QLatin1String("wayland")) ? QStringLiteral("qt6-wayland")
        : plugin == QLatin1String("xcb")                ? QStringLiteral("libqt6gui6")
                                                        : QString();
}

// Where Qt's module for a display is not installed, that is what to say,
// not that the display cannot be reached: with the Debian package that
// brings it.
void explainMissingPlatformPlugin(const QString &plugin)
{
    const QString package = packageOfPlatformPlugin(plugin);
    std::fprintf(stderr, "tarvex: Das Qt-Modul für die Anzeige über „%s“ ist nicht installiert%s, darum kann das "
                         "Fenster nicht geöffnet werden.\n",
                 qPrintable(plugin),
                 package.isEmpty() ? "" : qPrintable(QStringLiteral(" (Debian-Paket %1)").arg(package)));
}

// While the application connects to the display, a fatal message means the
// display could not be reached, or the module for it is missing: say so in
// German and exit as above, rather than let Qt abort. Where a platform was
// chosen by name (QT_QPA_PLATFORM, -platform), Qt's own message says best
// what failed, and is passed on with the same exit; but a module that Debian
// packages and that is not installed is said as such, with its package,
// whoever chose it.
//
// Qt's own English lines on the way there ("could not connect to display")
// are held until the outcome is known: where tarvex says in German why it
// cannot start, they are not said before it; where Qt's message is passed
// on, or the display is reached, they are passed on as they came. Asked
// for (QT_DEBUG_PLUGINS, QT_LOGGING_RULES), they are passed on at once.
QtMessageHandler qtHandler = nullptr;
bool platformChosen = false;
QString missingPlatformPlugin; // the last platform Qt found no module for

struct HeldMessage {
    QtMsgType type;
    const char *file;
    int line;
    const char *function;
    const char *category;
    QString message;
};
std::vector<HeldMessage> heldMessages;

bool qtMessagesAskedFor()
{
    return qEnvironmentVariableIsSet("QT_DEBUG_PLUGINS") || qEnvironmentVariableIsSet("QT_LOGGING_RULES");
}

void passOnHeldMessages()
{
    for (const HeldMessage &held : heldMessages)
        qtHandler(held.type, QMessageLogContext(held.file, held.line, held.function, held.category), held.message);
    heldMessages.clear();
}

void exitWhenDisplayFails(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    static const QRegularExpression notFound(QStringLiteral("^Could not find the Qt platform plugin \"([^\"]+)\""));
    if (type == QtWarningMsg && qstrcmp(context.category, "qt.qpa.plugin") == 0) {
        if (const QRegularExpressionMatch found = notFound.match(message); found.hasMatch())
            missingPlatformPlugin = found.captured(1);
    }
    if (type == QtFatalMsg) {
        if (!missingPlatformPlugin.isEmpty()
            && (!platformChosen || !packageOfPlatformPlugin(missingPlatformPlugin).isEmpty())) {
            explainMissingPlatformPlugin(missingPlatformPlugin);
        } else if (platformChosen) {
            passOnHeldMessages();
            std::fprintf(stderr, "%s\n", qPrintable(message));
        } else {
            explainUnreachableDisplays();
        }
        std::_Exit(1);
    }
    if (qtMessagesAskedFor())
        qtHandler(type, context, message);
    else
        heldMessages.push_back({type, context.file, context.line, context.function, context.category, message});
}

} // namespace

int main(int argc, char *argv[])
{
    const tarvex::WindowCommandLine commandLine(argc, argv);
    if (commandLine.action() != tarvex::WindowCommandLine::Action::Run)
        return commandLine.answer();
    if (const int refused = tarvex::WindowCommandLine::refuseMissingValue(argc, argv))
        return refused;
    platformChosen = commandLine.platformChosen();
    tarvex::preferX11OverWayland();
    if (!platformChosen && !tarvex::displayConfigured()) {
        if (const int refused = tarvex::WindowCommandLine::refuseUnknown(argc, argv))
            return refused;
        explainMissingDisplay();
        return 1;
    }
    qtHandler = qInstallMessageHandler(exitWhenDisplayFails);
    tarvex::WindowHost host(argc, argv);
    qInstallMessageHandler(qtHandler);
    passOnHeldMessages();
    if (const int refused = tarvex::WindowCommandLine::refuseLeftovers(argc, argv))
        return refused;
    return host.start();
}
