#include "WindowCommandLine.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

#ifndef TARVEX_VERSION
#error "TARVEX_VERSION names the program's version"
#endif
#ifndef TARVEX_COPYRIGHT
#error "TARVEX_COPYRIGHT names who holds the copyright"
#endif

namespace tarvex {

namespace {

// Qt's options that take the next argument as their value, with one dash or
// two: that value is never one of ours.
bool takesValue(std::string_view option)
{
    if (option.starts_with("--"))
        option.remove_prefix(1);
    for (const std::string_view known : {"-platform", "-platformpluginpath", "-platformtheme", "-plugin", "-display",
                                         "-qwindowgeometry", "-qwindowicon", "-qwindowtitle", "-geometry", "-title",
                                         "-name", "-style", "-stylesheet", "-session", "-reverse"}) {
        if (option == known)
            return known != "-reverse";
    }
    return false;
}

// Qt's options that stand alone, or carry their value after "=".
bool isQtFlag(std::string_view option)
{
    if (option.starts_with("--"))
        option.remove_prefix(1);
    for (const std::string_view known : {"-reverse", "-widgetcount", "-nograb", "-dograb", "-sync", "-testability"}) {
        if (option == known)
            return true;
    }
    return option.starts_with("-qmljsdebugger=");
}

void sayRefused(const char *argument)
{
    std::fprintf(stderr, "tarvex: unbekanntes Argument „%s“ (Hilfe mit --help)\n", argument);
}

void sayValueMissing(const char *option)
{
    std::fprintf(stderr, "tarvex: „%s“ braucht einen Wert (Hilfe mit --help)\n", option);
}

} // namespace

WindowCommandLine::WindowCommandLine(int argc, const char *const *argv)
{
    const char *environment = std::getenv("QT_QPA_PLATFORM");
    platformChosen_ = environment && *environment;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (takesValue(argument)) {
            // A platform or an X display named on the command line is where
            // the window is to open, whatever the environment says.
            if (i + 1 < argc && (argument.ends_with("-platform") || argument.ends_with("-display")))
                platformChosen_ = true;
            ++i;
            continue;
        }
        if (action_ != Action::Run)
            continue; // the first of them counts
        if (argument == "-h" || argument == "--help")
            action_ = Action::Help;
        else if (argument == "-V" || argument == "--version")
            action_ = Action::Version;
    }
}

const char *WindowCommandLine::usage()
{
    return "Aufruf: tarvex [-h | --help | -V | --version] [Qt-Optionen]\n"
           "\n"
           "Öffnet das Fenster von tarvex. Jeder Druck auf den Knopf (Maus, Eingabe- oder\n"
           "Leertaste) fragt in zwei Dialogen nach der Körpergröße in cm und dem Gewicht\n"
           "in kg und schreibt den Body-Mass-Index mit einem Urteil ins Fenster. Nach zehn\n"
           "Ergebnissen leert der nächste Druck das Fenster.\n"
           "\n"
           "Braucht eine grafische Anzeige (X11 oder Wayland). Optionen von Qt wie\n"
           "-platform und -display gehen an Qt.\n"
           "\n"
           "Optionen:\n"
           "  -h, --help     diese Hilfe zeigen\n"
           "  -V, --version  die Version zeigen\n"
           "\n"
           "Rückgabewert:\n"
           "  0  das Fenster wurde geschlossen\n"
           "  1  keine grafische Anzeige erreichbar, oder Qt konnte nicht starten\n"
           "  2  unbekanntes Argument\n";
}

int WindowCommandLine::answer() const
{
    if (action_ == Action::Help)
        std::fputs(usage(), stdout);
    else if (action_ == Action::Version)
        std::fputs("tarvex " TARVEX_VERSION "\n" TARVEX_COPYRIGHT "\n", stdout);
    if (std::fflush(stdout) == 0 && !std::ferror(stdout))
        return 0;
    std::fprintf(stderr, "tarvex: %s konnte nicht geschrieben werden.\n",
                 action_ == Action::Help ? "Die Hilfe" : "Die Version");
    return 1;
}

int WindowCommandLine::refuseUnknown(int argc, const char *const *argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (takesValue(argument)) {
            ++i;
            continue;
        }
        if (isQtFlag(argument) || argument == "--")
            continue;
        sayRefused(argv[i]);
        return 2;
    }
    return 0;
}

int WindowCommandLine::refuseLeftovers(int argc, const char *const *argv)
{
    if (argc <= 1)
        return 0;
    sayRefused(argv[1]);
    return 2;
}

int WindowCommandLine::refuseMissingValue(int argc, const char *const *argv)
{
    for (int i = 1; i < argc; ++i) {
        if (!takesValue(argv[i]))
            continue;
        if (i + 1 == argc) {
            sayValueMissing(argv[i]);
            return 2;
        }
        ++i; // its value, whatever it looks like
    }
    return 0;
}

} // namespace tarvex
