/*
 * Queues each print call as an operation with its own copy of the text, and replays the queue on a
 * given surface without emptying it.
 */
#include "HeldPrintSurface.h"

namespace tarvex {

void HeldPrintSurface::write(TextView text)
{
    operations_.push_back({Kind::Write, Text(text)});
}

void HeldPrintSurface::endLine()
{
    operations_.push_back({Kind::EndLine, {}});
}

void HeldPrintSurface::clear()
{
    // Earlier operations stay queued: a replay prints them first and then clears.
    operations_.push_back({Kind::Clear, {}});
}

void HeldPrintSurface::printOn(PrintSurface &surface) const
{
    for (const Operation &operation : operations_) {
        switch (operation.kind) {
        case Kind::Write:
            surface.write(operation.text);
            break;
        case Kind::EndLine:
            surface.endLine();
            break;
        case Kind::Clear:
            surface.clear();
            break;
        }
    }
}

} // namespace tarvex
