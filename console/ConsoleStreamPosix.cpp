// The console's streams on POSIX systems (Linux, and the page's console under
// Node): plain descriptors, read and written as they are.

#include "ConsoleStream.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvex {

// A descriptor is all a POSIX stream needs.
struct ConsoleStream::Native {};

ConsoleStream::ConsoleStream(int fd) : fd_(fd) {}

ConsoleStream::~ConsoleStream() = default;

std::ptrdiff_t ConsoleStream::read(char *buffer, std::size_t size)
{
    ssize_t got = 0;
    // A signal that interrupts the call before any byte has arrived is no failure, so the read
    // starts again.
    do {
        got = ::read(fd_, buffer, size);
    } while (got < 0 && errno == EINTR);
    // Saved at once, since later calls may overwrite errno; 0, the end of input, leaves error_
    // alone.
    if (got < 0)
        error_ = errno;
    return got;
}

bool ConsoleStream::isConsoleWindow() const noexcept
{
    // False for a terminal too, so OutputBuffer::clearPage() writes its form feed line here.
    return false;
}

bool ConsoleStream::clearConsoleWindow()
{
    return false;
}

bool ConsoleStream::write(const char *bytes, std::size_t size)
{
    std::size_t done = 0;
    // One call may take only part: if 4096 of 10000 bytes go out, the next offers the other 5904.
    while (done < size) {
        const ssize_t wrote = ::write(fd_, bytes + done, size - done);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0) {
            // A result of 0 sets no errno, so EIO stands in; retrying could loop forever.
            error_ = wrote < 0 ? errno : EIO;
            return false;
        }
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

std::string ConsoleStream::failureCause() const
{
    // Meaningful only after a failed read() or write(), which leaves its cause in error_.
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
    // Inode numbers repeat across devices, so both must match; a descriptor fstat() rejects equals
    // nothing, not even itself.
    return fstat(first, &a) == 0 && fstat(second, &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace tarvex

