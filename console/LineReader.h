#pragma once

#include "ConsoleStream.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tarvex {

// Reads lines from a file descriptor through a buffer. A line ends at LF; a
// CR right before the LF is dropped. A last line without LF counts as a line.
// The input is UTF-8, where a byte-order mark at the start is skipped, or
// UTF-16 in Intel order where it starts with that byte-order mark (FF FE):
// the lines come out as UTF-8 either way.
// A line longer than maxLineBytes keeps its first maxLineBytes bytes and the
// rest is skipped, so memory stays bounded whatever the input, even a line
// that never ends. A read that fails, other than at the end of the input,
// throws StreamFailure.
class LineReader {
public:
    // beforeWaiting runs before every read that may block, so that prompts
    // written through buffered output are on screen before the program waits.
    LineReader(int fd, std::size_t maxLineBytes, std::function<void()> beforeWaiting);

    // The next line without its ending, or nothing at the end of input.
    std::optional<std::string> readLine();

private:
    bool refill();
    std::string withoutByteOrderMark(std::string line);
    std::string utf16ToUtf8(const std::string &bytes);

    ConsoleStream stream_;
    std::size_t maxLineBytes_;
    std::function<void()> beforeWaiting_;
    std::string buffer_;
    std::size_t position_ = 0;
    bool endOfInput_ = false;
    bool firstLine_ = true;
    bool firstRead_ = true;
    bool utf16Input_ = false;
    std::string carry_; // the start of a UTF-16 code unit or pair
};

} // namespace tarvex
