#include "ChildProcess.h"

#include <chrono>
#include <thread>

namespace tarvex::testing {
namespace {

// Feeds the pieces to the child's input, a pause between each (as a person
// types, or a pipe delivers, in parts), then ends it, while both of its
// outputs are read to their ends.
template <typename WritePiece, typename EndInput, typename ReadOutput, typename ReadErrors>
void exchange(const std::vector<std::string> &pieces, WritePiece writePiece, EndInput endInput, ReadOutput readOutput,
              ReadErrors readErrors)
{
    constexpr std::chrono::milliseconds pauseBetweenPieces{200};
    std::thread feeder([&] {
        for (const std::string &piece : pieces) {
            if (&piece != &pieces.front())
                std::this_thread::sleep_for(pauseBetweenPieces);
            writePiece(piece);
        }
        endInput();
    });
    std::thread errors(readErrors);
    readOutput();
    feeder.join();
    errors.join();
}

} // namespace
} // namespace tarvex::testing

#ifdef _WIN32

#include <windows.h>

#include <utf8.h>

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace tarvex::testing {
namespace {

void drain(HANDLE from, std::string &into)
{
    char buffer[65536];
    DWORD got = 0;
    while (ReadFile(from, buffer, sizeof buffer, &got, nullptr) && got > 0)
        into.append(buffer, got);
}

struct Pipe {
    HANDLE read = nullptr;
    HANDLE write = nullptr;
};

// A pipe of which the child inherits the end it reads from or writes to.
bool makePipe(Pipe &pipe, bool childReads)
{
    SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
    if (!CreatePipe(&pipe.read, &pipe.write, &inheritable, 0))
        return false;
    return SetHandleInformation(childReads ? pipe.write : pipe.read, HANDLE_FLAG_INHERIT, 0);
}

} // namespace

ProgramRun runWithInputInPieces(const std::string &program, const std::vector<std::string> &pieces,
                                const std::vector<std::string> &arguments)
{
    ProgramRun run;
    Pipe in, out, err;
    if (!makePipe(in, true) || !makePipe(out, false) || !makePipe(err, false))
        return run;

    // Paths come from the build, which under Wine names them the Unix way;
    // Wine's drive Z: is the Unix root.
    std::string path = program;
    if (!path.empty() && path.front() == '/')
        path = "Z:" + path;
    // The tests' arguments hold no quotes or backslashes: quoting each is enough.
    std::wstring commandLine;
    for (const std::string &word : [&] {
             std::vector<std::string> words{path};
             words.insert(words.end(), arguments.begin(), arguments.end());
             return words;
         }()) {
        commandLine += commandLine.empty() ? L"\"" : L" \"";
        utf8::utf8to16(word.begin(), word.end(), std::back_inserter(commandLine));
        commandLine += L"\"";
    }

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in.read;
    startup.hStdOutput = out.write;
    startup.hStdError = err.write;
    PROCESS_INFORMATION process{};
    // Under Wine the first start in a prefix that another test is starting
    // too can fail while the prefix's own services come up: the harness
    // tries again a moment later, and says why if it still cannot.
    BOOL created = FALSE;
    for (int attempt = 0; attempt < 3 && !created; ++attempt) {
        if (attempt > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
        created = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                                 nullptr, &startup, &process);
    }
    if (!created)
        std::fprintf(stderr, "ChildProcess: cannot start %s (error %lu)\n", program.c_str(), GetLastError());
    CloseHandle(in.read);
    CloseHandle(out.write);
    CloseHandle(err.write);
    if (!created) {
        CloseHandle(in.write);
        CloseHandle(out.read);
        CloseHandle(err.read);
        return run;
    }
    run.started = true;

    exchange(
        pieces,
        [&](const std::string &piece) {
            std::size_t done = 0;
            DWORD wrote = 0;
            while (done < piece.size()
                   && WriteFile(in.write, piece.data() + done,
                                DWORD(std::min<std::size_t>(piece.size() - done, 65536)), &wrote, nullptr))
                done += wrote;
        },
        [&] { CloseHandle(in.write); }, [&] { drain(out.read, run.output); },
        [&] { drain(err.read, run.errors); });
    CloseHandle(out.read);
    CloseHandle(err.read);

    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    run.exited = true;
    run.exitCode = static_cast<int>(code);
    return run;
}

} // namespace tarvex::testing

#else

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tarvex::testing {
namespace {

void drain(int from, std::string &into)
{
    char buffer[65536];
    for (;;) {
        const ssize_t got = read(from, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return;
        into.append(buffer, static_cast<std::size_t>(got));
    }
}

} // namespace

ProgramRun runWithInputInPieces(const std::string &program, const std::vector<std::string> &pieces,
                                const std::vector<std::string> &arguments)
{
    ProgramRun run;
    int in[2], out[2], err[2];
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0)
        return run;
    // A program that stops reading early must not kill the test with SIGPIPE.
    std::signal(SIGPIPE, SIG_IGN);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    pid_t pid = -1;
    std::vector<char *> argv{const_cast<char *>(program.c_str())};
    for (const std::string &argument : arguments)
        argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    close(err[1]);
    if (spawned != 0) {
        close(in[1]);
        close(out[0]);
        close(err[0]);
        return run;
    }
    run.started = true;

    exchange(
        pieces,
        [&](const std::string &piece) {
            std::size_t done = 0;
            while (done < piece.size()) {
                const ssize_t wrote = write(in[1], piece.data() + done, piece.size() - done);
                if (wrote < 0 && errno == EINTR)
                    continue;
                if (wrote <= 0)
                    break;
                done += static_cast<std::size_t>(wrote);
            }
        },
        [&] { close(in[1]); }, [&] { drain(out[0], run.output); }, [&] { drain(err[0], run.errors); });
    close(out[0]);
    close(err[0]);

    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    run.exited = WIFEXITED(status);
    run.exitCode = run.exited ? WEXITSTATUS(status) : -1;
    return run;
}

} // namespace tarvex::testing

#endif

namespace tarvex::testing {

ProgramRun runWithInput(const std::string &program, const std::string &input, const std::vector<std::string> &arguments)
{
    return runWithInputInPieces(program, {input}, arguments);
}

} // namespace tarvex::testing
