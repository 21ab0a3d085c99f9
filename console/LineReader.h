#pragma once

#include <QByteArray>

#include <functional>
#include <optional>

namespace tarvex {

// Reads lines from a file descriptor through a buffer. A line ends at LF; a
// CR right before the LF is dropped. A last line without LF counts as a line.
// Memory holds one buffer plus the longest line read, whatever the input's
// total length.
class LineReader {
public:
    // beforeWaiting runs before every read that may block, so that prompts
    // written through buffered output are on screen before the program waits.
    LineReader(int fd, std::function<void()> beforeWaiting);

    // The next line without its ending, or nothing at the end of input.
    std::optional<QByteArray> readLine();

private:
    bool refill();

    int fd_;
    std::function<void()> beforeWaiting_;
    QByteArray buffer_;
    qsizetype position_ = 0;
    bool endOfInput_ = false;
};

} // namespace tarvex
