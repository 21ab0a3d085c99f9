#include "WindowCommandLine.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

#ifndef TARVEX_VERSION
#error "TARVEX_VERSION names the program's version"
#endif

namespace tarvex {

WindowCommandLine::WindowCommandLine(int argc, const char *const *argv)
{
    const char *environment = std::getenv("QT_QPA_PLATFORM");
    platformChosen_ = environment && *environment;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if ((argument == "-platform" || argument == "--platform") && i + 1 < argc)
            platformChosen_ = true;
    }
    if (argc == 2) {
        const std::string_view only = argv[1];
        if (only == "-h" || only == "--help")
            action_ = Action::Help;
        else if (only == "-V" || only == "--version")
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
           "-platform gehen an Qt.\n"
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
        std::fputs("tarvex " TARVEX_VERSION "\n", stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

int WindowCommandLine::refuseLeftovers(int argc, const char *const *argv)
{
    if (argc <= 1)
        return 0;
    std::fprintf(stderr, "tarvex: unbekanntes Argument „%s“ (Hilfe mit --help)\n", argv[1]);
    return 2;
}

} // namespace tarvex
