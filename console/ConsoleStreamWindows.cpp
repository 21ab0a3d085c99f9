// The console's streams on Windows: files and pipes as bytes, and a console
// window as the UTF-16 text it holds, converted from and to UTF-8.

#include "ConsoleStream.h"

#include "Utf8Conversion.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <io.h>
#include <iterator>
#include <utility>

namespace tarvex {
namespace {

constexpr DWORD largestTransfer = 1 << 30;
constexpr char16_t endOfFileKey = 0x1A; // Ctrl+Z, the console's end of input

} // namespace

struct ConsoleStream::Native {
    HANDLE handle;        // the handle behind the descriptor
    bool isConsole;       // a console window, not a file or a pipe
    std::string pending;  // bytes read from the console and not yet handed out
    char16_t highSurrogate = 0;

    bool valid() const { return handle != INVALID_HANDLE_VALUE && handle != nullptr; }
    // Typed text as UTF-8. A surrogate pair that a read split in two is
    // carried to the next read, so that it converts whole.
    std::string decode(const char16_t *units, std::size_t count);
    // One line typed into the console window: 0 at the end of input, -1 with
    // the error if reading failed.
    std::ptrdiff_t readLine(int &error);
};

std::string ConsoleStream::Native::decode(const char16_t *units, std::size_t count)
{
    std::u16string typed;
    if (highSurrogate)
        typed.push_back(std::exchange(highSurrogate, 0));
    typed.append(units, count);
    if (!typed.empty() && isHighSurrogate(typed.back())) { // its partner comes with the next read
        highSurrogate = typed.back();
        typed.pop_back();
    }
    return toUtf8(typed);
}

std::ptrdiff_t ConsoleStream::Native::readLine(int &error)
{
    char16_t units[4096];
    DWORD got = 0;
    SetLastError(ERROR_SUCCESS);
    const BOOL read = ReadConsoleW(handle, units, static_cast<DWORD>(std::size(units)), &got, nullptr);
    if (GetLastError() == ERROR_OPERATION_ABORTED && got == 0) {
        // Ctrl+C or Ctrl+Break at the prompt: an interrupt, not the end of
        // input. End as the console's default handler, which runs beside
        // us, ends every program: at once, with nothing printed for the
        // unanswered dialog.
        ExitProcess(STATUS_CONTROL_C_EXIT);
    }
    if (!read) {
        error = static_cast<int>(GetLastError());
        return -1;
    }
    if (got == 0 || units[0] == endOfFileKey)
        return 0;
    pending = decode(units, got);
    return static_cast<std::ptrdiff_t>(got);
}

ConsoleStream::ConsoleStream(int fd)
    : fd_(fd), native_(new Native{reinterpret_cast<HANDLE>(_get_osfhandle(fd)), false, {}})
{
    DWORD mode = 0;
    native_->isConsole = native_->valid() && GetConsoleMode(native_->handle, &mode);
}

ConsoleStream::~ConsoleStream() = default;

std::ptrdiff_t ConsoleStream::read(char *buffer, std::size_t size)
{
    if (!native_->valid()) {
        error_ = ERROR_INVALID_HANDLE;
        return -1;
    }
    if (!native_->isConsole) {
        DWORD got = 0;
        if (!ReadFile(native_->handle, buffer, static_cast<DWORD>(std::min<std::size_t>(size, largestTransfer)), &got,
                      nullptr)) {
            error_ = static_cast<int>(GetLastError());
            return error_ == ERROR_BROKEN_PIPE ? 0 : -1; // the writer has gone: end of input
        }
        return static_cast<std::ptrdiff_t>(got);
    }
    // The console hands out what was typed as UTF-16, a line at a time; a
    // lone high surrogate decodes to nothing until its partner comes.
    while (native_->pending.empty()) {
        const std::ptrdiff_t got = native_->readLine(error_);
        if (got <= 0)
            return got;
    }
    std::string &pending = native_->pending;
    const std::size_t taken = std::min(size, pending.size());
    std::memcpy(buffer, pending.data(), taken);
    pending.erase(0, taken);
    return static_cast<std::ptrdiff_t>(taken);
}

bool ConsoleStream::write(const char *bytes, std::size_t size)
{
    if (!native_->valid()) {
        error_ = ERROR_INVALID_HANDLE;
        return false;
    }
    if (native_->isConsole) {
        // Whole texts only ever reach this point, so the UTF-8 is complete.
        const std::u16string text = fromUtf8({bytes, size});
        std::size_t done = 0;
        while (done < text.size()) {
            DWORD wrote = 0;
            const auto chunk = static_cast<DWORD>(std::min<std::size_t>(text.size() - done, 16384));
            if (!WriteConsoleW(native_->handle, text.data() + done, chunk, &wrote, nullptr) || wrote == 0) {
                error_ = static_cast<int>(GetLastError());
                return false;
            }
            done += wrote;
        }
        return true;
    }
    std::size_t done = 0;
    while (done < size) {
        DWORD wrote = 0;
        const auto chunk = static_cast<DWORD>(std::min<std::size_t>(size - done, largestTransfer));
        if (!WriteFile(native_->handle, bytes + done, chunk, &wrote, nullptr) || wrote == 0) {
            error_ = static_cast<int>(GetLastError());
            return false;
        }
        done += wrote;
    }
    return true;
}

bool ConsoleStream::isConsoleWindow() const noexcept
{
    return native_->isConsole;
}

bool ConsoleStream::clearConsoleWindow()
{
    const HANDLE handle = native_->handle;
    CONSOLE_SCREEN_BUFFER_INFO screen{};
    if (!native_->isConsole || !GetConsoleScreenBufferInfo(handle, &screen))
        return false;
    const DWORD cells = static_cast<DWORD>(screen.dwSize.X) * static_cast<DWORD>(screen.dwSize.Y);
    const COORD topLeft{0, 0};
    DWORD done = 0;
    return FillConsoleOutputCharacterW(handle, L' ', cells, topLeft, &done)
        && FillConsoleOutputAttribute(handle, screen.wAttributes, cells, topLeft, &done)
        && SetConsoleCursorPosition(handle, topLeft);
}

std::string ConsoleStream::failureCause() const
{
    switch (error_) {
    case ERROR_INVALID_HANDLE:
        return "der Datenstrom ist nicht geöffnet";
    case ERROR_ACCESS_DENIED:
        return "Zugriff verweigert";
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:
        return "die Gegenseite hat die Leitung geschlossen";
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return "kein Platz mehr auf dem Datenträger";
    default:
        return "Windows-Fehler " + std::to_string(error_);
    }
}

bool ConsoleStream::sameFile(int first, int second)
{
    // Files on disk can be told apart by volume and index; other kinds of
    // stream (pipes, the console) keep their order only per stream here.
    const auto information = [](int fd, BY_HANDLE_FILE_INFORMATION &info) {
        const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
        return handle != INVALID_HANDLE_VALUE && GetFileType(handle) == FILE_TYPE_DISK
            && GetFileInformationByHandle(handle, &info);
    };
    BY_HANDLE_FILE_INFORMATION a{}, b{};
    return information(first, a) && information(second, b) && a.dwVolumeSerialNumber == b.dwVolumeSerialNumber
        && a.nFileIndexHigh == b.nFileIndexHigh && a.nFileIndexLow == b.nFileIndexLow;
}

} // namespace tarvex

