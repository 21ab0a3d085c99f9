#include "LineReader.h"

#include "StreamFailure.h"

#include <algorithm>

namespace tarvex {
namespace {
constexpr std::size_t chunkSize = 64 * 1024;
}

LineReader::LineReader(int fd, std::size_t maxLineBytes, std::function<void()> beforeWaiting)
    : stream_(fd), maxLineBytes_(maxLineBytes), beforeWaiting_(std::move(beforeWaiting))
{
}

bool LineReader::refill()
{
    if (endOfInput_)
        return false;
    if (beforeWaiting_)
        beforeWaiting_();
    buffer_.resize(chunkSize);
    const std::ptrdiff_t got = stream_.read(buffer_.data(), chunkSize);
    if (got < 0) {
        endOfInput_ = true;
        throw StreamFailure(StreamFailure::Direction::Read, stream_.failureCause());
    }
    buffer_.resize(static_cast<std::size_t>(got));
    position_ = 0;
    if (got <= 0)
        endOfInput_ = true;
    return got > 0;
}

std::string LineReader::withoutByteOrderMark(std::string line)
{
    // A file saved by a Windows editor may start with a UTF-8 byte-order
    // mark, which is no part of the first answer.
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    if (firstLine_ && line.starts_with(byteOrderMark))
        line.erase(0, byteOrderMark.size());
    firstLine_ = false;
    return line;
}

std::optional<std::string> LineReader::readLine()
{
    std::string line;
    bool started = false;
    bool cut = false;
    for (;;) {
        if (position_ >= buffer_.size() && !refill()) {
            if (!started)
                return std::nullopt;
            return withoutByteOrderMark(std::move(line)); // the last line had no LF
        }
        started = true;
        const std::size_t newline = buffer_.find('\n', position_);
        const std::size_t end = newline != std::string::npos ? newline : buffer_.size();
        const std::size_t room = maxLineBytes_ - line.size();
        if (end - position_ > room)
            cut = true;
        line.append(buffer_, position_, std::min(end - position_, room));
        position_ = end;
        if (newline != std::string::npos) {
            ++position_;
            if (!cut && !line.empty() && line.back() == '\r')
                line.pop_back();
            return withoutByteOrderMark(std::move(line));
        }
    }
}

} // namespace tarvex
