#include "LineReader.h"

#include <cerrno>
#include <unistd.h>

namespace tarvex {
namespace {
constexpr qsizetype chunkSize = 64 * 1024;
}

LineReader::LineReader(int fd, std::function<void()> beforeWaiting)
    : fd_(fd), beforeWaiting_(std::move(beforeWaiting))
{
}

bool LineReader::refill()
{
    if (endOfInput_)
        return false;
    if (beforeWaiting_)
        beforeWaiting_();
    buffer_.remove(0, position_);
    position_ = 0;
    const qsizetype kept = buffer_.size();
    buffer_.resize(kept + chunkSize);
    ssize_t got = 0;
    do {
        got = ::read(fd_, buffer_.data() + kept, static_cast<size_t>(chunkSize));
    } while (got < 0 && errno == EINTR);
    // A read error ends the input just as the end of the file does.
    buffer_.resize(kept + (got > 0 ? got : 0));
    if (got <= 0)
        endOfInput_ = true;
    return got > 0;
}

std::optional<QByteArray> LineReader::readLine()
{
    qsizetype searchFrom = position_;
    for (;;) {
        const qsizetype newline = buffer_.indexOf('\n', searchFrom);
        if (newline >= 0) {
            qsizetype end = newline;
            if (end > position_ && buffer_.at(end - 1) == '\r')
                --end;
            QByteArray line = buffer_.mid(position_, end - position_);
            position_ = newline + 1;
            return line;
        }
        const qsizetype scanned = buffer_.size() - position_;
        if (!refill()) {
            if (position_ >= buffer_.size())
                return std::nullopt;
            QByteArray line = buffer_.mid(position_);
            position_ = buffer_.size();
            return line;
        }
        searchFrom = position_ + scanned; // refill moved the unread part to the front
    }
}

} // namespace tarvex
