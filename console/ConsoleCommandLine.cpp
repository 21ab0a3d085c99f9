#include "ConsoleCommandLine.h"

#include "ConsoleStream.h"

#include <string_view>
#include <vector>

#ifndef TARVEX_VERSION
#error "TARVEX_VERSION names the program's version"
#endif
#ifndef TARVEX_COPYRIGHT
#error "TARVEX_COPYRIGHT names who holds the copyright"
#endif

// On Windows, /? is how a console program is asked for help; elsewhere it
// is a path.
#ifdef _WIN32
#define TARVEX_HELP_OPTIONS "-h | --help | /?"
#define TARVEX_HELP_OPTION_LINE "  -h, --help, /? diese Hilfe zeigen\n"
#else
#define TARVEX_HELP_OPTIONS "-h | --help"
#define TARVEX_HELP_OPTION_LINE "  -h, --help     diese Hilfe zeigen\n"
#endif

namespace tarvex {

namespace {
#ifdef _WIN32
constexpr bool windowsHelpOption = true;
#else
constexpr bool windowsHelpOption = false;
#endif
} // namespace

ConsoleCommandLine::ConsoleCommandLine(int argc, const char *const *argv)
{
    // "--" ends the options, as with every command; the program takes no
    // operands, so anything after it is refused too.
    std::vector<std::string_view> options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--") {
            if (i + 1 < argc) {
                action_ = Action::Refuse;
                refused_ = argv[i + 1];
                return;
            }
            break;
        }
        options.push_back(argument);
    }
    if (options.empty())
        return;
    const std::string_view first = options.front();
    const bool help = first == "-h" || first == "--help" || (windowsHelpOption && first == "/?");
    const bool version = first == "-V" || first == "--version";
    if (options.size() == 1 && (help || version)) {
        action_ = help ? Action::Help : Action::Version;
        return;
    }
    // The first argument that is not understood: an unknown one, or one
    // more after an option.
    action_ = Action::Refuse;
    refused_ = help || version ? options[1] : first;
}

const char *ConsoleCommandLine::usage()
{
    return "Aufruf: tarvex-console [" TARVEX_HELP_OPTIONS " | -V | --version]\n"
           "\n"
           "Berechnet den Body-Mass-Index wie das Fenster von tarvex, auf der Konsole.\n"
           "Liest abwechselnd die Körpergröße in cm und das Gewicht in kg, je eine Zeile\n"
           "der Standardeingabe (UTF-8). Titel und Text der beiden Dialoge erscheinen auf\n"
           "der Standardfehlerausgabe.\n"
           "\n"
           "Auf die Standardausgabe schreibt es je Ergebnis drei Zeilen (UTF-8):\n"
           "  \" Ihr BodyMaßIndex ist: \" mit dem Index (Dezimalkomma; \"keine Zahl\",\n"
           "  \"unendlich\" oder \"-unendlich\", wo es keine endliche Zahl gibt),\n"
           "  das Urteil und eine leere Zeile.\n"
           "Nach zehn Ergebnissen leert der nächste Durchgang das Fenster, ohne zu fragen:\n"
           "dann folgt eine Zeile, die nur einen Seitenvorschub (\\f) enthält.\n"
           "\n"
           "Es endet, wenn die Eingabe vor der Frage nach der Körpergröße zu Ende ist.\n"
           "\n"
           "Optionen:\n"
           TARVEX_HELP_OPTION_LINE
           "  -V, --version  die Version zeigen\n"
           "\n"
           "Rückgabewert:\n"
           "  0  die Eingabe ist zu Ende, alle Ergebnisse sind geschrieben\n"
           "  1  Lesen der Eingabe oder Schreiben der Ergebnisse ist fehlgeschlagen\n"
           "  2  unbekanntes Argument\n";
}

int ConsoleCommandLine::answer(int outputFd, int errorFd) const
{
    std::string text;
    switch (action_) {
    case Action::Run:
        return 0;
    case Action::Help:
    case Action::Version: {
        text = action_ == Action::Help ? std::string(usage()) : std::string("tarvex-console " TARVEX_VERSION "\n" TARVEX_COPYRIGHT "\n");
        ConsoleStream output(outputFd);
        if (output.write(text.data(), text.size()))
            return 0;
        // As for results: a German line on standard error, and status 1.
        text = std::string("tarvex-console: ") + (action_ == Action::Help ? "Die Hilfe" : "Die Version")
               + " konnte nicht geschrieben werden: " + output.failureCause() + "\n";
        ConsoleStream(errorFd).write(text.data(), text.size());
        return 1;
    }
    case Action::Refuse:
        break;
    }
    text = "tarvex-console: unbekanntes Argument „" + refused_ + "“ (Hilfe mit --help)\n";
    ConsoleStream(errorFd).write(text.data(), text.size());
    return 2;
}

} // namespace tarvex
