// The console front end's contract, run against the real executable: what
// it prints for given input, byte for byte. The same cases run on every
// platform the program is built for; no toolkit is needed.

#include "ChildProcess.h"
#include "ExpectedTexts.h"
#include "HostileAnswers.h"

#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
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
        {"empty answers", "\n\n", expected::noNumber},
        // Not FF FE at the start: that is UTF-16's byte-order mark (below).
        {"invalid UTF-8 is no number", "\xff\xfd\n70\n", expected::noHeight},
        {"UTF-8 answers with units", "175 cm groß\n70 kg 😀\n", idealResult},
        {"decimal comma, just below 30", "170\n86,7\n", expected::nearlyThirty},
        {"index overflows on storing", "1e-20\n70\n", expected::noHeight},
        // Like the window's text field, an answer keeps its first 32767 characters.
        {"answer cut after 32767 characters", std::string(32767, '0') + "5\n70\n",
         expected::noHeight},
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

// The console's part of the edge scenarios that every front end runs: the
// input that does what the row says, and what must follow.
struct EdgeScenario {
    std::string input;
    std::string output;
    std::string dialogs; // what is asked on standard error, where it matters
};

std::map<std::string, EdgeScenario> edgeScenarios()
{
    return {
        {"empty-answers", {"\n\n", expected::noNumber, {}}},
        {"decimal-comma", {"170\n86,7\n", expected::nearlyThirty, {}}},
        {"pasted-long-answer", {std::string(32767, '0') + "5\n70\n", expected::noHeight, {}}},
        {"eleventh-press-clears", {repeated("175\n70\n", 10), repeated(idealResult, 10) + "\f\n", {}}},
        {"clearing-then-asks-again",
         {repeated("175\n70\n", 11), repeated(idealResult, 10) + "\f\n" + idealResult, {}}},
        // The console's window closes with its input: in the height dialog,
        // that ends the program with nothing more asked or printed.
        {"close-during-dialog", {"", "", heightDialog}},
    };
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

class Checker {
public:
    void check(bool holds, const std::string &name, const std::string &detail = {})
    {
        if (holds) {
            ++passed_;
            std::printf("PASS   : %s\n", name.c_str());
        } else {
            ++failed_;
            std::printf("FAIL!  : %s %s\n", name.c_str(), detail.c_str());
        }
    }

    void expectRun(const ProgramRun &run, const std::string &name, const std::string &output)
    {
        check(run.started && run.exited && run.exitCode == 0 && run.output == output, name,
              "(started " + std::to_string(run.started) + ", exit code " + std::to_string(run.exitCode)
                  + ")\n   expected: " + shown(output) + "\n   actual:   " + shown(run.output));
    }

    int finish() const
    {
        std::printf("Totals: %d passed, %d failed\n", passed_, failed_);
        return failed_ == 0 ? 0 : 1;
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

    int passed_ = 0;
    int failed_ = 0;
};

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: tst_console PATH-TO-tarvex-console [EDGE-SCENARIOS.tsv]\n");
        return 2;
    }
    const std::string console = argv[1];
    Checker checker;

    for (const Case &answers : answerCases())
        checker.expectRun(runWithInput(console, answers.input), std::string("answersGiveResults(") + answers.name + ")",
                          answers.output);

    {
        const ProgramRun run = runWithInput(console, "175\n70\n");
        // The third dialog is the next activation's height dialog, which met the end of input.
        checker.check(run.errors == heightDialog + weightDialog + heightDialog, "showsBothDialogsOnStandardError",
                      "\n   got: " + run.errors);
    }
    {
        // Ten results, the clearing activation (which reads nothing), then one more.
        checker.expectRun(runWithInput(console, repeated("175\n70\n", 11)), "tenResultsThenFormFeed(eleven answered)",
                          repeated(idealResult, 10) + "\f\n" + idealResult);
        // The clearing activation runs even though the input has already ended.
        checker.expectRun(runWithInput(console, repeated("175\n70\n", 10)), "tenResultsThenFormFeed(input ends at ten)",
                          repeated(idealResult, 10) + "\f\n");
    }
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
    if (argc == 3) {
        const std::vector<std::map<std::string, std::string>> table = readTable(argv[2]);
        checker.check(!table.empty(), "edgeScenarios(the table is there)");
        const std::map<std::string, EdgeScenario> scenarios = edgeScenarios();
        for (const auto &row : table) {
            const std::string id = row.count("id") ? row.at("id") : std::string();
            const std::string column = row.count("console") ? row.at("console") : std::string();
            if (column != "run") {
                std::printf("SKIP   : edgeScenarios(%s): %s\n", id.c_str(), column.c_str());
                continue;
            }
            const auto scenario = scenarios.find(id);
            checker.check(scenario != scenarios.end(), "edgeScenarios(" + id + " has a test)");
            if (scenario == scenarios.end())
                continue;
            const ProgramRun run = runWithInput(console, scenario->second.input);
            checker.expectRun(run, "edgeScenarios(" + id + ")", scenario->second.output);
            if (!scenario->second.dialogs.empty())
                checker.check(run.errors == scenario->second.dialogs, "edgeScenarios(" + id + ", what is asked)",
                              "\n   got: " + run.errors);
        }
    }
    return checker.finish();
}
