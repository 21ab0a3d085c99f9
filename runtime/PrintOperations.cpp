#include "PrintOperations.h"

namespace tarvex {

void printItems(PrintSurface &surface, std::initializer_list<PrintItem> items)
{
    for (const PrintItem &item : items) {
        if (item.kind() != PrintItemKind::NoValue)
            surface.write(item.renderedText());
        if (item.end() == PrintItemEnd::EndLine)
            surface.endLine();
    }
}

void clearSurface(PrintSurface &surface)
{
    surface.clear();
}

std::vector<std::uint8_t> encodeItemList(std::initializer_list<PrintItem> items)
{
    std::vector<std::uint8_t> bytes;
    bytes.reserve(items.size() + 3);
    const auto count = static_cast<std::uint16_t>(items.size());
    bytes.push_back(static_cast<std::uint8_t>(count & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(count >> 8));
    for (const PrintItem &item : items)
        bytes.push_back(item.descriptor());
    bytes.push_back(0);
    return bytes;
}

} // namespace tarvex
