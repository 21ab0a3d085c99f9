#include "ConsoleStream.h"

#ifdef _WIN32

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
}

ConsoleStream::ConsoleStream(int fd) : fd_(fd), handle_(reinterpret_cast<void *>(_get_osfhandle(fd)))
{
    DWORD mode = 0;
    isConsole_ = handle_ != INVALID_HANDLE_VALUE && GetConsoleMode(static_cast<HANDLE>(handle_), &mode);
}

std::ptrdiff_t ConsoleStream::read(char *buffer, std::size_t size)
{
    const HANDLE handle = static_cast<HANDLE>(handle_);
    if (handle == INVALID_HANDLE_VALUE || handle == nullptr) {
        error_ = ERROR_INVALID_HANDLE;
        return -1;
    }
    if (!isConsole_) {
        DWORD got = 0;
        if (!ReadFile(handle, buffer, static_cast<DWORD>(std::min<std::size_t>(size, largestTransfer)), &got, nullptr)) {
            error_ = static_cast<int>(GetLastError());
            return error_ == ERROR_BROKEN_PIPE ? 0 : -1; // the writer has gone: end of input
        }
        return static_cast<std::ptrdiff_t>(got);
    }

    // The console hands out what was typed as UTF-16, a line at a time.
    while (pending_.empty()) {
        char16_t units[4096];
        DWORD got = 0;
        SetLastError(ERROR_SUCCESS);
        const BOOL read = ReadConsoleW(handle, units, static_cast<DWORD>(std::size(units)), &got, nullptr);
        if (GetLastError() == ERROR_OPERATION_ABORTED && got == 0) {
            // Ctrl+C or Ctrl+Break at the prompt: an interrupt, not the end
            // of input. End as the console's default handler, which runs
            // beside us, ends every program: at once, with nothing printed
            // for the unanswered dialog.
            ExitProcess(STATUS_CONTROL_C_EXIT);
        }
        if (!read) {
            error_ = static_cast<int>(GetLastError());
            return -1;
        }
        if (got == 0 || units[0] == endOfFileKey)
            return 0;
        std::u16string typed;
        if (highSurrogate_)
            typed.push_back(std::exchange(highSurrogate_, 0));
        typed.append(units, got);
        if (isHighSurrogate(typed.back())) { // its partner comes with the next read
            highSurrogate_ = typed.back();
            typed.pop_back();
        }
        pending_ = toUtf8(typed);
    }
    const std::size_t taken = std::min(size, pending_.size());
    std::memcpy(buffer, pending_.data(), taken);
    pending_.erase(0, taken);
    return static_cast<std::ptrdiff_t>(taken);
}

bool ConsoleStream::write(const char *bytes, std::size_t size)
{
    const HANDLE handle = static_cast<HANDLE>(handle_);
    if (handle == INVALID_HANDLE_VALUE || handle == nullptr) {
        error_ = ERROR_INVALID_HANDLE;
        return false;
    }
    if (isConsole_) {
        // Whole texts only ever reach this point, so the UTF-8 is complete.
        const std::u16string text = fromUtf8({bytes, size});
        std::size_t done = 0;
        while (done < text.size()) {
            DWORD wrote = 0;
            const auto chunk = static_cast<DWORD>(std::min<std::size_t>(text.size() - done, 16384));
            if (!WriteConsoleW(handle, text.data() + done, chunk, &wrote, nullptr) || wrote == 0) {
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
        if (!WriteFile(handle, bytes + done, chunk, &wrote, nullptr) || wrote == 0) {
            error_ = static_cast<int>(GetLastError());
            return false;
        }
        done += wrote;
    }
    return true;
}

bool ConsoleStream::isConsoleWindow() const noexcept
{
    return isConsole_;
}

bool ConsoleStream::clearConsoleWindow()
{
    const HANDLE handle = static_cast<HANDLE>(handle_);
    CONSOLE_SCREEN_BUFFER_INFO screen{};
    if (!isConsole_ || !GetConsoleScreenBufferInfo(handle, &screen))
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

#else

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvex {

ConsoleStream::ConsoleStream(int fd) : fd_(fd) {}

std::ptrdiff_t ConsoleStream::read(char *buffer, std::size_t size)
{
    ssize_t got = 0;
    do {
        got = ::read(fd_, buffer, size);
    } while (got < 0 && errno == EINTR);
    if (got < 0)
        error_ = errno;
    return got;
}

bool ConsoleStream::isConsoleWindow() const noexcept
{
    return false;
}

bool ConsoleStream::clearConsoleWindow()
{
    return false;
}

bool ConsoleStream::write(const char *bytes, std::size_t size)
{
    std::size_t done = 0;
    while (done < size) {
        const ssize_t wrote = ::write(fd_, bytes + done, size - done);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0) {
            error_ = wrote < 0 ? errno : EIO;
            return false;
        }
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

std::string ConsoleStream::failureCause() const
{
    switch (error_) {
    case EBADF:
        return "der Datenstrom ist nicht geöffnet oder nicht in dieser Richtung";
    case EISDIR:
        return "das ist ein Verzeichnis";
    case ENOSPC:
        return "kein Platz mehr auf dem Gerät";
    case EDQUOT:
        return "das Speicherkontingent ist erschöpft";
    case EFBIG:
        return "die Datei wird zu groß";
    case EPIPE:
        return "die Gegenseite hat die Leitung geschlossen";
    case EIO:
        return "Ein-/Ausgabefehler";
    case EACCES:
    case EPERM:
        return "keine Berechtigung";
    default:
        return "Fehler " + std::to_string(error_) + " (" + std::strerror(error_) + ")";
    }
}

bool ConsoleStream::sameFile(int first, int second)
{
    struct stat a {}, b {};
    return fstat(first, &a) == 0 && fstat(second, &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace tarvex

#endif
