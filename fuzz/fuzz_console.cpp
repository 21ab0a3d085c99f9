// Arbitrary bytes as standard input of the console front end's whole
// activation loop. It must end with status 0, and what it prints must be
// groups of result line, verdict and empty line, at most ten between two
// form feeds.

#include "ConsoleHost.h"
#include "ExpectedTexts.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <vector>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// Aborting makes the fuzzer keep the input as a crash. The detail is copied because %s needs a
// terminated string, which a view does not guarantee.
[[noreturn]] void fail(const char *what, std::string_view detail = {})
{
    std::fprintf(stderr, "property violated: %s: %s\n", what, std::string(detail.substr(0, 200)).c_str());
    std::abort();
}

int memoryFile(const char *name)
{
    const int fd = memfd_create(name, MFD_CLOEXEC);
    if (fd < 0)
        fail("memfd_create failed");
    return fd;
}

std::string readAll(int fd)
{
    std::string bytes;
    // Writing has moved the descriptor's offset to the end, so reading has to start over.
    lseek(fd, 0, SEEK_SET);
    char buffer[65536];
    ssize_t got = 0;
    while ((got = read(fd, buffer, sizeof buffer)) > 0)
        bytes.append(buffer, static_cast<std::size_t>(got));
    return bytes;
}

// The views point into the given text, which must outlive them. Text with n line feeds gives n + 1
// lines, the last possibly empty.
std::vector<std::string_view> linesOf(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string_view::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    lines.push_back(text.substr(start));
    return lines;
}

void checkOutput(std::string_view output)
{
    if (output.empty())
        return;
    if (!output.ends_with('\n'))
        fail("output does not end with a line feed", output);
    const std::string_view label = expected::resultLabel;
    const std::vector<std::string> &verdicts = expected::verdicts;
    // Without the final line feed dropped, splitting would add an empty line after the last group
    // and break the steps of three.
    const std::vector<std::string_view> lines = linesOf(output.substr(0, output.size() - 1));
    int results = 0;
    for (std::size_t i = 0; i < lines.size();) {
        if (lines[i] == "\f") {
            if (results != 10)
                fail("cleared after a number of results other than ten");
            results = 0;
            ++i;
            continue;
        }
        // The size test comes first because it guards the accesses to the two following lines.
        if (i + 2 >= lines.size() || !lines[i].starts_with(label)
            || std::find(verdicts.begin(), verdicts.end(), lines[i + 1]) == verdicts.end() || !lines[i + 2].empty())
            fail("not a result group", lines[i]);
        if (++results > 10)
            fail("more than ten results without clearing");
        const std::string_view number = lines[i].substr(label.size());
        const bool word = number == "keine Zahl" || number == "unendlich" || number == "-unendlich";
        // The words are exempt because "keine Zahl" contains a blank. Digits use a decimal comma,
        // so a point is an error.
        if (!word && (number.empty() || number.find_first_of(". ") != std::string_view::npos))
            fail("badly written number", number);
        i += 3;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const int input = memoryFile("input");
    const int output = memoryFile("output");
    // Prompts are discarded so that the output file holds nothing but the results to check.
    const int prompts = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (write(input, data, size) != ssize_t(size))
        fail("could not write the input");
    // Without rewinding, the host would start at the end of the file and see no input.
    lseek(input, 0, SEEK_SET);

    int status = 0;
    {
        // The block destroys the host before its output is read back.
        tarvex::ConsoleHost host(input, output, prompts);
        status = host.start();
    }
    if (status != 0)
        fail("exit status is not 0");
    checkOutput(readAll(output));

    // The fuzzer calls this function many times in one process, so descriptors left open would run
    // out.
    close(input);
    close(output);
    close(prompts);
    return 0;
}
