#include "LineReader.h"

#include "StreamFailure.h"
#include "Utf8Conversion.h"

#include <algorithm>
#include <utility>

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
    if (got <= 0) {
        endOfInput_ = true;
        return false;
    }
    if (firstRead_) {
        firstRead_ = false;
        // A pipe may hand over the byte-order mark's first byte alone; which
        // encoding this is shows only with the second.
        while (buffer_ == "\xFF") {
            buffer_.resize(1 + chunkSize);
            const std::ptrdiff_t more = stream_.read(buffer_.data() + 1, chunkSize);
            if (more < 0) {
                endOfInput_ = true;
                throw StreamFailure(StreamFailure::Direction::Read, stream_.failureCause());
            }
            buffer_.resize(1 + static_cast<std::size_t>(std::max<std::ptrdiff_t>(more, 0)));
            if (more == 0)
                break;
        }
        // UTF-16 in Intel order with its byte-order mark, as Notepad's
        // "Unicode" and Windows PowerShell's > write it.
        if (buffer_.starts_with("\xFF\xFE")) {
            utf16Input_ = true;
            buffer_.erase(0, 2);
        }
    }
    if (utf16Input_)
        buffer_ = utf16ToUtf8(buffer_);
    return true;
}

std::string LineReader::utf16ToUtf8(const std::string &bytes)
{
    // A code unit, or a surrogate pair, split between two reads waits for
    // the rest in carry_.
    const std::string input = std::exchange(carry_, {}) + bytes;
    std::u16string units;
    units.reserve(input.size() / 2);
    for (std::size_t i = 0; i + 1 < input.size(); i += 2)
        units.push_back(static_cast<char16_t>(static_cast<unsigned char>(input[i])
                                              | static_cast<unsigned char>(input[i + 1]) << 8));
    if (input.size() % 2)
        carry_ = input.substr(input.size() - 1);
    if (!units.empty() && isHighSurrogate(units.back())) {
        carry_.insert(0, input.substr(units.size() * 2 - 2, 2));
        units.pop_back();
    }
    return toUtf8(units);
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
