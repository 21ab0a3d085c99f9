/*
 * Gathers output in pending_ and passes it to the stream once 64 KiB have built up or on a flush,
 * until a failed write sets failed_ for good and later output is discarded.
 */
#include "OutputBuffer.h"

#include "StreamFailure.h"

namespace tarvex {
namespace {
constexpr std::size_t flushThreshold = 64 * 1024;
}

OutputBuffer::OutputBuffer(int fd, OnFailure onFailure) : fd_(fd), stream_(fd), onFailure_(onFailure)
{
    pending_.reserve(flushThreshold + 4096);
}

OutputBuffer::~OutputBuffer()
{
    // An exception leaving a destructor would end the program.
    try {
        flush();
    } catch (const StreamFailure &) {
    }
}

void OutputBuffer::write(std::string_view bytes)
{
    pending_.append(bytes);
    if (pending_.size() >= flushThreshold)
        flush();
}

void OutputBuffer::clearPage()
{
    if (stream_.isConsoleWindow()) {
        // Pending text belongs to the old page; written after the clearing, it would land on the
        // new one.
        flush();
        if (stream_.clearConsoleWindow())
            return;
    }
    write("\f\n");
}

void OutputBuffer::flush()
{
    if (pending_.empty() || failed_) {
        pending_.clear();
        return;
    }
    const bool written = stream_.write(pending_.data(), pending_.size());
    pending_.clear(); // keeps the allocation for the next round
    if (!written) {
        failed_ = true;
        if (onFailure_ == OnFailure::Throw)
            throw StreamFailure(StreamFailure::Direction::Write, stream_.failureCause());
    }
}

} // namespace tarvex
