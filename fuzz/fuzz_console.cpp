// Arbitrary bytes as standard input of the console front end's whole
// activation loop. It must end with status 0, and what it prints must be
// groups of result line, verdict and empty line, at most ten between two
// form feeds.

#include "ConsoleHost.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

[[noreturn]] void fail(const char *what, const QByteArray &detail = {})
{
    std::fprintf(stderr, "property violated: %s: %s\n", what, detail.left(200).constData());
    std::abort();
}

int memoryFile(const char *name)
{
    const int fd = memfd_create(name, MFD_CLOEXEC);
    if (fd < 0)
        fail("memfd_create failed");
    return fd;
}

QByteArray readAll(int fd)
{
    QByteArray bytes;
    lseek(fd, 0, SEEK_SET);
    char buffer[65536];
    ssize_t got = 0;
    while ((got = read(fd, buffer, sizeof buffer)) > 0)
        bytes.append(buffer, got);
    return bytes;
}

void checkOutput(const QByteArray &output)
{
    if (output.isEmpty())
        return;
    if (!output.endsWith('\n'))
        fail("output does not end with a line feed", output);
    const QByteArray label = " Ihr BodyMaßIndex ist: ";
    static const QList<QByteArray> verdicts{
        " Exitus!!! Es riecht stark nach Verwesung",
        " Sie haben deutliches Untergewicht",
        " Sie haben leichtes Untergewicht",
        " Sie haben Idealgewicht",
        " Sie haben leichtes Übergewicht",
        " Sie haben starkes Übergewicht",
        " Sie haben behandlungsbedürfige Fettsucht (Adipositas)",
        " EXITUS!!! Sie sind tot und werden durch Verwesung Ihr BMI stark verbessern",
    };
    const QList<QByteArray> lines = output.chopped(1).split('\n');
    int results = 0;
    for (qsizetype i = 0; i < lines.size();) {
        if (lines[i] == "\f") {
            if (results != 10)
                fail("cleared after a number of results other than ten");
            results = 0;
            ++i;
            continue;
        }
        if (i + 2 >= lines.size() || !lines[i].startsWith(label) || !verdicts.contains(lines[i + 1])
            || !lines[i + 2].isEmpty())
            fail("not a result group", lines[i]);
        if (++results > 10)
            fail("more than ten results without clearing");
        const QByteArray number = lines[i].mid(label.size());
        const bool word = number == "keine Zahl" || number == "unendlich" || number == "-unendlich";
        if (!word && (number.isEmpty() || number.contains('.') || number.contains(' ')))
            fail("badly written number", number);
        i += 3;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const int input = memoryFile("input");
    const int output = memoryFile("output");
    const int prompts = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (write(input, data, size) != ssize_t(size))
        fail("could not write the input");
    lseek(input, 0, SEEK_SET);

    int status = 0;
    {
        tarvex::ConsoleHost host(input, output, prompts);
        status = host.start();
    }
    if (status != 0)
        fail("exit status is not 0");
    checkOutput(readAll(output));

    close(input);
    close(output);
    close(prompts);
    return 0;
}
