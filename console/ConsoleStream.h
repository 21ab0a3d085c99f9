#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace tarvex {

// One of the console front end's standard streams, by file descriptor, read
// and written byte for byte: no line-end translation on any platform.
//
// On Windows a stream that is a real console window holds UTF-16 text, not
// bytes: there the stream converts, so that the program still reads and
// writes UTF-8 and German characters show as they should.
//
// One source file per platform realises it: ConsoleStreamPosix.cpp and
// ConsoleStreamWindows.cpp.
class ConsoleStream {
public:
    explicit ConsoleStream(int fd);
    ~ConsoleStream();
    ConsoleStream(const ConsoleStream &) = delete;
    ConsoleStream &operator=(const ConsoleStream &) = delete;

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
    // What a platform keeps beside the descriptor, if anything.
    struct Native;

    int fd_;
    int error_ = 0; // errno, or on Windows GetLastError(), of the last failure
    std::unique_ptr<Native> native_;
};

} // namespace tarvex
