#include "PrintOperations.h"

namespace tarvex {
namespace {

constexpr std::uint8_t kindBits = 0x3F;

} // namespace

void printItems(PrintSurface &surface, std::initializer_list<PrintItem> items)
{
    // Each item's descriptor says what it is and whether the line ends
    // after it; the item gives the value, where it has one.
    for (const PrintItem &item : items) {
        const std::uint8_t descriptor = item.descriptor();
        if ((descriptor & kindBits) != static_cast<std::uint8_t>(PrintItemKind::NoValue))
            surface.write(item.renderedText());
        if (descriptor & static_cast<std::uint8_t>(PrintItemEnd::EndLine))
            surface.endLine();
    }
}

void clearSurface(PrintSurface &surface)
{
    surface.clear();
}

} // namespace tarvex
