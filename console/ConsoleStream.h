#pragma once

#include <cstddef>
#include <string>

namespace tarvex {

// One of the console front end's standard streams, by file descriptor, read
// and written byte for byte: no line-end translation on any platform.
//
// On Windows a stream that is a real console window holds UTF-16 text, not
// bytes: there the stream converts, so that the program still reads and
// writes UTF-8 and German characters show as they should.
class ConsoleStream {
public:
    explicit ConsoleStream(int fd);

    // Up to `size` bytes into `buffer`: how many were read, 0 at the end of
    // the input, -1 if reading failed.
    std::ptrdiff_t read(char *buffer, std::size_t size);

    // Writes all `size` bytes; false if that failed.
    bool write(const char *bytes, std::size_t size);

    // A console window on Windows, which shows a form feed as a symbol and
    // is cleared instead; false elsewhere.
    bool isConsoleWindow() const noexcept;
    // Clears the console window and puts the cursor top left; false if that
    // could not be done.
    bool clearConsoleWindow();

    // Why the last read or write failed, in German.
    std::string failureCause() const;

    // Whether the two descriptors lead to the same file, pipe or terminal,
    // as with 2>&1: then what goes to one must keep its order with what goes
    // to the other.
    static bool sameFile(int first, int second);

private:
    int fd_;
    int error_ = 0; // errno, or on Windows GetLastError(), of the last failure
#ifdef _WIN32
    void *handle_;       // the HANDLE behind fd_
    bool isConsole_;     // a console window, not a file or a pipe
    std::string pending_; // bytes read from the console and not yet handed out
    char16_t highSurrogate_ = 0;
#endif
};

} // namespace tarvex
