#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace tarvex {

// Buffered writes to a file descriptor. Flushes when the buffer is full and
// on flush(); remembers whether any write failed, so the program can report it
// in its exit status instead of losing output silently.
class OutputBuffer {
public:
    explicit OutputBuffer(int fd);
    ~OutputBuffer() { flush(); }

    OutputBuffer(const OutputBuffer &) = delete;
    OutputBuffer &operator=(const OutputBuffer &) = delete;

    void write(QByteArrayView bytes);
    void flush();
    bool failed() const noexcept { return failed_; }

private:
    int fd_;
    QByteArray pending_;
    bool failed_ = false;
};

} // namespace tarvex
