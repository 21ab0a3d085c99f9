#pragma once

#include "ConsoleStream.h"

#include <string>
#include <string_view>

namespace tarvex {

// Buffered writes to a file descriptor. Flushes when the buffer is full and
// on flush(); remembers whether any write failed, so the program can report it
// in its exit status instead of losing output silently. Each write() is
// whole: a flush never splits one.
class OutputBuffer {
public:
    explicit OutputBuffer(int fd);
    ~OutputBuffer() { flush(); }

    OutputBuffer(const OutputBuffer &) = delete;
    OutputBuffer &operator=(const OutputBuffer &) = delete;

    void write(std::string_view bytes);
    void flush();
    bool failed() const noexcept { return failed_; }

private:
    ConsoleStream stream_;
    std::string pending_;
    bool failed_ = false;
};

} // namespace tarvex
