#include "PrintOperations.h"

namespace tarvex {

namespace {

constexpr std::uint8_t kindBits = 0x3F;

} // namespace

void printItems(PrintSurface &surface, std::initializer_list<PrintItem> items)
{
    // The item list says what each item is and where a line ends; the items
    // give the values, one for each item that has one.
    const std::vector<std::uint8_t> list = encodeItemList(items);
    const std::size_t count = list[0] | (std::size_t(list[1]) << 8);
    const PrintItem *item = items.begin();
    for (std::size_t i = 0; i < count; ++i, ++item) {
        const std::uint8_t descriptor = list[2 + i];
        if ((descriptor & kindBits) != static_cast<std::uint8_t>(PrintItemKind::NoValue))
            surface.write(item->renderedText());
        if (descriptor & static_cast<std::uint8_t>(PrintItemEnd::EndLine))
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
