#include "LineReader.h"

#include <algorithm>
#include <cerrno>
#include <unistd.h>

namespace tarvex {
namespace {
constexpr qsizetype chunkSize = 64 * 1024;
}

LineReader::LineReader(int fd, qsizetype maxLineBytes, std::function<void()> beforeWaiting)
    : fd_(fd), maxLineBytes_(maxLineBytes), beforeWaiting_(std::move(beforeWaiting))
{
}

bool LineReader::refill()
{
    if (endOfInput_)
        return false;
    if (beforeWaiting_)
        beforeWaiting_();
    buffer_.resize(chunkSize);
    ssize_t got = 0;
    do {
        got = ::read(fd_, buffer_.data(), static_cast<size_t>(chunkSize));
    } while (got < 0 && errno == EINTR);
    // A read error ends the input just as the end of the file does.
    buffer_.resize(got > 0 ? got : 0);
    position_ = 0;
    if (got <= 0)
        endOfInput_ = true;
    return got > 0;
}

std::optional<QByteArray> LineReader::readLine()
{
    QByteArray line;
    bool started = false;
    bool cut = false;
    for (;;) {
        if (position_ >= buffer_.size() && !refill()) {
            if (!started)
                return std::nullopt;
            return line; // the last line had no LF
        }
        started = true;
        const qsizetype newline = buffer_.indexOf('\n', position_);
        const qsizetype end = newline >= 0 ? newline : buffer_.size();
        const qsizetype room = maxLineBytes_ - line.size();
        if (end - position_ > room)
            cut = true;
        line.append(buffer_.constData() + position_, std::min(end - position_, room));
        position_ = end;
        if (newline >= 0) {
            ++position_;
            if (!cut && line.endsWith('\r'))
                line.chop(1);
            return line;
        }
    }
}

} // namespace tarvex
