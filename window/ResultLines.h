#pragma once

#include <cstddef>
#include <optional>

namespace tarvex {

// Which printed lines make up the result just finished, for screen readers
// to be told: a result is the lines up to an empty one. Both windows'
// print surfaces keep one; it counts lines and holds no text.
class ResultLines {
public:
    // After a line has ended, with `lineCount` lines printed now: where the
    // result starts that this (empty) line closes, if it closes one.
    std::optional<std::size_t> lineEnded(std::size_t lineCount, bool lineWasEmpty)
    {
        if (!lineWasEmpty)
            return std::nullopt;
        const std::size_t first = start_;
        start_ = lineCount;
        if (lineCount - 1 > first)
            return first;
        return std::nullopt;
    }

    void cleared() { start_ = 0; }

private:
    std::size_t start_ = 0; // the first line of the result being printed
};

} // namespace tarvex
