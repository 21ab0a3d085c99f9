#include "OutputBuffer.h"

#include <cerrno>
#include <unistd.h>

namespace tarvex {
namespace {
constexpr qsizetype flushThreshold = 64 * 1024;
}

OutputBuffer::OutputBuffer(int fd) : fd_(fd)
{
    pending_.reserve(flushThreshold + 4096);
}

void OutputBuffer::write(QByteArrayView bytes)
{
    pending_.append(bytes);
    if (pending_.size() >= flushThreshold)
        flush();
}

void OutputBuffer::flush()
{
    qsizetype done = 0;
    while (done < pending_.size() && !failed_) {
        const ssize_t wrote = ::write(fd_, pending_.constData() + done,
                                      static_cast<size_t>(pending_.size() - done));
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            failed_ = true;
        else
            done += wrote;
    }
    pending_.resize(0); // keeps the allocation for the next round
}

} // namespace tarvex
