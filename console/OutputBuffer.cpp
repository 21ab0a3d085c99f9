#include "OutputBuffer.h"

namespace tarvex {
namespace {
constexpr std::size_t flushThreshold = 64 * 1024;
}

OutputBuffer::OutputBuffer(int fd) : stream_(fd)
{
    pending_.reserve(flushThreshold + 4096);
}

void OutputBuffer::write(std::string_view bytes)
{
    pending_.append(bytes);
    if (pending_.size() >= flushThreshold)
        flush();
}

void OutputBuffer::flush()
{
    if (!pending_.empty() && !failed_ && !stream_.write(pending_.data(), pending_.size()))
        failed_ = true;
    pending_.clear(); // keeps the allocation for the next round
}

} // namespace tarvex
