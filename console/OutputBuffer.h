#pragma once

#include "ConsoleStream.h"

#include <string>
#include <string_view>

namespace tarvex {

// Buffered writes to a file descriptor. Flushes when the buffer is full and
// on flush(); each write() is whole, and a flush never splits one.
//
// A buffer for output that matters throws StreamFailure when a write fails,
// so that the program stops instead of losing output silently; a buffer for
// output that may be lost (the dialogs' prompts) drops it and carries on.
class OutputBuffer {
public:
    enum class OnFailure { Throw, Drop };

    OutputBuffer(int fd, OnFailure onFailure);
    // Whatever is still pending goes out; a failure now is not reported.
    ~OutputBuffer();

    OutputBuffer(const OutputBuffer &) = delete;
    OutputBuffer &operator=(const OutputBuffer &) = delete;

    void write(std::string_view bytes);
    // A new page: a console window is cleared; files, pipes and terminals
    // get a line that holds a form feed.
    void clearPage();
    void flush();
    int fd() const noexcept { return fd_; }

private:
    int fd_;
    ConsoleStream stream_;
    OnFailure onFailure_;
    std::string pending_;
    bool failed_ = false;
};

} // namespace tarvex
