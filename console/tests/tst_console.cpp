// The console front end's contract, run against the real executable: what
// it prints for given input, byte for byte. The same cases run on every
// platform the program is built for; no toolkit is needed.

#include "ChildProcess.h"
#include "ExpectedTexts.h"
#include "HostileAnswers.h"
#include "PlainChecks.h"

#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <utf8.h>

using tarvex::testing::ProgramRun;
using tarvex::testing::runWithInput;
using tarvex::testing::runWithInputInPieces;

namespace {

using namespace std::string_literals;

// The texts from the fixture every front end's tests read; the console
// writes each dialog as its title and its prompt, a line each.
const std::string idealResult = expected::ideal;
const std::string heightDialog = expected::dialogTitle + "\n" + expected::heightPrompt + "\n";
const std::string weightDialog = expected::dialogTitle + "\n" + expected::weightPrompt + "\n";

[[maybe_unused]] void replaceOnce(std::string &text, const std::string &from, const std::string &to)
{
    if (const auto at = text.find(from); at != std::string::npos)
        text.replace(at, from.size(), to);
}

std::string repeated(const std::string &text, int times)
{
    std::string all;
    for (int i = 0; i < times; ++i)
        all += text;
    return all;
}

struct Case {
    const char *name;
    std::string input;
    std::string output;
};

// Text as Windows writes "Unicode": UTF-16 in Intel order after its
// byte-order mark. Code units given as is, so a pair or a lone surrogate can
// be written too.
std::string utf16le(const std::u16string &text)
{
    std::string bytes = "\xFF\xFE";
    for (char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

// Answers and what they print, each run as a program of its own.
std::vector<Case> answerCases()
{
    std::vector<Case> cases{
        {"no input", "", ""},
        {"one evaluation", "175\n70\n", idealResult},
        {"CRLF line ends", "175\r\n70\r\n", idealResult},
        {"last line without newline", "175\n70", idealResult},
        {"two evaluations", "175\n70\n180\n81\n", idealResult + expected::overweight},
        // Not FF FE at the start: that is UTF-16's byte-order mark (below).
        {"invalid UTF-8 is no number", "\xff\xfd\n70\n", expected::noHeight},
        {"UTF-8 answers with units", "175 cm groß\n70 kg 😀\n", idealResult},
        {"index overflows on storing", "1e-20\n70\n", expected::noHeight},
        // As Notepad saves a file: a byte-order mark, then CR LF.
        {"UTF-8 byte-order mark", "\xEF\xBB\xBF" "175\r\n70\r\n", expected::ideal},
        {"byte-order mark only at the start", "175\n\xEF\xBB\xBF" "70\n", expected::noWeight},
        // As Windows PowerShell 5.1's > and Notepad's "Unicode" save a file.
        {"UTF-16LE", utf16le(u"175\r\n70\r\n"), expected::ideal},
        {"UTF-16LE, decimal comma", utf16le(u"170\r\n86,7\r\n"),
         expected::nearlyThirty},
        {"UTF-16LE with a pair and a lone surrogate", utf16le(u"175\U0001F600\r\n\xD800" u"70\r\n"),
         expected::noWeight},
    };
    // What every front end is given, each answer a line of UTF-8.
    for (const tarvex::testing::HostileAnswer &answer : tarvex::testing::hostileAnswers())
        cases.push_back({answer.name, utf8::utf16to8(answer.height) + "\n" + utf8::utf16to8(answer.weight) + "\n",
                         *answer.printed});
    return cases;
}

// The edge table's rows as the console meets them. Its steps become lines
// of input: each answer is a line, text typed or pasted into a dialog is a
// line once Return is pressed there, and closing the window ends the input
// (the console's window closes with it); the button's presses need nothing,
// as the console asks again by itself. What the console writes follows
// from what the window must show at each "see" and at the end: the new
// results, and a form-feed line where the window has been cleared. Each
// line it reads is answered in a dialog, height and weight in turn, and the
// next dialog meets the end of the input.
struct ConsoleRun {
    std::string input;
    std::string output;
    std::string dialogs;
};

// The × of "N×", as the table writes it.
const std::string timesSign = "\u00D7";

// "N×X" as N and X; anything else once.
std::pair<int, std::string> repetitionOf(const std::string &text)
{
    const std::size_t sign = text.find(timesSign);
    if (sign == std::string::npos || sign == 0)
        return {1, text};
    return {std::stoi(text.substr(0, sign)), text.substr(sign + timesSign.size())};
}

// `text` with each {N×X} or {X} in it made N times what `meaning` gives
// for X; the rest as it stands.
std::string withBracesReplaced(const std::string &text,
                               const std::function<std::string(const std::string &)> &meaning)
{
    std::string result;
    std::size_t at = 0;
    for (std::size_t open = text.find('{'); open != std::string::npos; open = text.find('{', at)) {
        const std::size_t close = text.find('}', open);
        if (close == std::string::npos)
            break;
        const auto [times, what] = repetitionOf(text.substr(open + 1, close - open - 1));
        result += text.substr(at, open - at) + repeated(meaning(what), times);
        at = close + 1;
    }
    return result + text.substr(at);
}

// {N×C}: C N times.
std::string expanded(const std::string &text)
{
    return withBracesReplaced(text, [](const std::string &what) { return what; });
}

// "nothing", or results by name: {name} or {N×name}.
std::string printedOf(const std::string &cell)
{
    return cell == "nothing" ? std::string()
                             : withBracesReplaced(cell, [](const std::string &name) {
                                   return expected::resultsByName.at(name);
                               });
}

// The steps, parted by "; ", with N×(STEPS) written out.
std::vector<std::string> stepsOf(const std::string &cell)
{
    std::vector<std::string> steps;
    std::size_t at = 0;
    while (at < cell.size()) {
        const std::size_t group = cell.find(timesSign + "(", at);
        std::size_t end = cell.find("; ", at);
        if (group != std::string::npos && (end == std::string::npos || group < end)) {
            const std::size_t inner = group + timesSign.size() + 1;
            std::size_t close = inner;
            for (int depth = 1; depth > 0; ++close)
                depth += cell[close] == '(' ? 1 : cell[close] == ')' ? -1 : 0;
            const std::vector<std::string> repeatedSteps = stepsOf(cell.substr(inner, close - 1 - inner));
            for (int i = std::stoi(cell.substr(at, group - at)); i > 0; --i)
                steps.insert(steps.end(), repeatedSteps.begin(), repeatedSteps.end());
            end = cell.find("; ", close);
        } else {
            steps.push_back(cell.substr(at, end == std::string::npos ? std::string::npos : end - at));
        }
        at = end == std::string::npos ? cell.size() : end + 2;
    }
    return steps;
}

ConsoleRun consoleRunOf(const std::map<std::string, std::string> &row)
{
    ConsoleRun run;
    std::string shown; // what the window shows now
    const auto show = [&](const std::string &printed) {
        if (printed.starts_with(shown))
            run.output += printed.substr(shown.size());
        else
            run.output += "\f\n" + printed;
        shown = printed;
    };
    std::string typed;
    bool typing = false;
    int lines = 0;
    for (const std::string &step : stepsOf(row.at("steps"))) {
        const std::size_t space = step.find(' ');
        const std::string verb = step.substr(0, space);
        const std::string argument = space == std::string::npos ? std::string() : step.substr(space + 1);
        if (verb == "answer" || (verb == "press" && argument == "Return" && typing)) {
            run.input += (verb == "answer" ? expanded(argument) : typed) + "\n";
            typed.clear();
            typing = false;
            ++lines;
        } else if (verb == "type" || verb == "paste") {
            typed += expanded(argument);
            typing = true;
        } else if (verb == "see") {
            show(printedOf(argument));
        } else if (verb == "close") {
            break;
        }
    }
    if (!row.at("printed").empty())
        show(printedOf(row.at("printed")));
    for (int dialog = 0; dialog <= lines; ++dialog)
        run.dialogs += dialog % 2 == 0 ? heightDialog : weightDialog;
    return run;
}

// The rows of the scenario table, by column name; lines starting with # are
// comments, the first other line names the columns.
std::vector<std::map<std::string, std::string>> readTable(const std::string &path)
{
    std::ifstream file(path);
    std::vector<std::string> columns;
    std::vector<std::map<std::string, std::string>> rows;
    for (std::string line; std::getline(file, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line.front() == '#')
            continue;
        std::vector<std::string> cells;
        std::stringstream cellsOfLine(line);
        for (std::string cell; std::getline(cellsOfLine, cell, '\t');)
            cells.push_back(cell);
        if (columns.empty()) {
            columns = cells;
            continue;
        }
        std::map<std::string, std::string> row;
        for (std::size_t i = 0; i < columns.size() && i < cells.size(); ++i)
            row[columns[i]] = cells[i];
        rows.push_back(row);
    }
    return rows;
}

// The console's checks: a run must end well and write exactly its output.
class Checker : public tarvex::testing::PlainChecks {
public:
    void expectRun(const ProgramRun &run, const std::string &name, const std::string &output)
    {
        check(run.started && run.exited && run.exitCode == 0 && run.output == output, name,
              "(started " + std::to_string(run.started) + ", exit code " + std::to_string(run.exitCode)
                  + ")\n   expected: " + shown(output) + "\n   actual:   " + shown(run.output));
    }

private:
    // Enough of a text to see where it differs, with control bytes visible.
    static std::string shown(const std::string &text)
    {
        std::string visible;
        for (unsigned char c : text.substr(0, 300)) {
            if (c == '\n')
                visible += "\\n";
            else if (c < 0x20)
                visible += "\\x" + std::to_string(c);
            else
                visible += static_cast<char>(c);
        }
        return text.size() > 300 ? visible + "… (" + std::to_string(text.size()) + " bytes)" : visible;
    }
};

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: tst_console PATH-TO-tarvex-console EDGE-SCENARIOS.tsv\n");
        return 2;
    }
    const std::string console = argv[1];
    Checker checker;

    for (const Case &answers : answerCases())
        checker.expectRun(runWithInput(console, answers.input), std::string("answersGiveResults(") + answers.name + ")",
                          answers.output);

    {
        // A pipe may deliver the byte-order mark in two reads.
        const std::string utf16 = utf16le(u"175\r\n70\r\n");
        checker.expectRun(runWithInputInPieces(console, {utf16.substr(0, 1), utf16.substr(1)}),
                          "byteOrderMarkSplitBetweenReads(UTF-16LE)", idealResult);
        checker.expectRun(runWithInputInPieces(console, {"\xFF", "\n70\n"}),
                          "byteOrderMarkSplitBetweenReads(a lone FF stays UTF-8)",
                          expected::noHeight);
    }
    {
        const ProgramRun run = runWithInput(console, "0\n");
        checker.expectRun(run, "endOfInputInWeightDialogCountsAsCancel(output)", expected::noNumber);
        checker.check(run.errors == heightDialog + weightDialog + heightDialog,
                      "endOfInputInWeightDialogCountsAsCancel(dialogs)", "\n   got: " + run.errors);
    }
    {
        const ProgramRun help = runWithInput(console, "", {"--help"});
        std::string expectedHelp = expected::consoleHelp;
#ifdef _WIN32
        // Windows users have /? besides.
        replaceOnce(expectedHelp, "[-h | --help | ", "[-h | --help | /? | ");
        replaceOnce(expectedHelp, "  -h, --help     ", "  -h, --help, /? ");
#endif
        checker.check(help.exitCode == 0 && help.output == expectedHelp && help.errors.empty(), "commandLine(--help)",
                      "\n   got: " + help.output + help.errors + "\n   expected: " + expectedHelp);
        const ProgramRun shortHelp = runWithInput(console, "", {"-h"});
        checker.check(shortHelp.exitCode == 0 && shortHelp.output == help.output, "commandLine(-h)");
#ifdef _WIN32
        // As Windows users ask a console program for help.
        const ProgramRun windowsHelp = runWithInput(console, "", {"/?"});
        checker.check(windowsHelp.exitCode == 0 && windowsHelp.output == help.output && windowsHelp.errors.empty(),
                      "commandLine(/?)", "\n   got: " + windowsHelp.output + windowsHelp.errors);
#else
        // Elsewhere /? is a path, and no option.
        const ProgramRun slashQuestion = runWithInput(console, "", {"/?"});
        checker.check(slashQuestion.exitCode == 2, "commandLine(refuses /? outside Windows)");
#endif
        for (const char *option : {"--version", "-V"}) {
            const ProgramRun version = runWithInput(console, "175\n70\n", {option});
            checker.check(version.exitCode == 0 && version.output == expected::consoleVersion && version.errors.empty(),
                          std::string("commandLine(") + option + ")", "\n   got: " + version.output);
        }
        // "--" ends the options, as with every command.
        const ProgramRun endOfOptions = runWithInput(console, "175\n70\n", {"--"});
        checker.expectRun(endOfOptions, "commandLine(--)", idealResult);
        const ProgramRun helpThenEnd = runWithInput(console, "", {"--help", "--"});
        checker.check(helpThenEnd.exitCode == 0 && helpThenEnd.output == help.output, "commandLine(--help --)");
        for (const std::vector<std::string> &arguments :
             {std::vector<std::string>{"--hilfe"}, {"-x"}, {"--help", "extra"}, {"175"}, {"--größe"}, {"--", "175"},
              {"--", "--help"}}) {
            const ProgramRun refused = runWithInput(console, "175\n70\n", arguments);
            const std::string &word = arguments.size() == 1 ? arguments[0] : arguments[1];
            checker.check(refused.exitCode == 2 && refused.output.empty()
                              && refused.errors == "tarvex-console: unbekanntes Argument „" + word + "“ (Hilfe mit --help)\n",
                          "commandLine(refuses " + word + ")", "\n   got: " + refused.errors);
        }
    }
    {
        const std::vector<std::map<std::string, std::string>> table = readTable(argv[2]);
        checker.check(!table.empty(), "edgeScenarios(the table is there)");
        for (const auto &row : table) {
            const std::string id = row.count("id") ? row.at("id") : std::string();
            const std::string column = row.count("console") ? row.at("console") : std::string();
            if (column != "run") {
                std::printf("SKIP   : edgeScenarios(%s): %s\n", id.c_str(), column.c_str());
                continue;
            }
            const ConsoleRun expectedRun = consoleRunOf(row);
            const ProgramRun run = runWithInput(console, expectedRun.input);
            checker.expectRun(run, "edgeScenarios(" + id + ")", expectedRun.output);
            checker.check(run.errors == expectedRun.dialogs, "edgeScenarios(" + id + ", what is asked)",
                          "\n   got: " + run.errors);
        }
    }
    return checker.finish();
}
