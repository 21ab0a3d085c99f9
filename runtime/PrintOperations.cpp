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

QByteArray encodeItemList(std::initializer_list<PrintItem> items)
{
    QByteArray bytes;
    const auto count = static_cast<quint16>(items.size());
    bytes.append(static_cast<char>(count & 0xFF));
    bytes.append(static_cast<char>(count >> 8));
    for (const PrintItem &item : items)
        bytes.append(static_cast<char>(item.descriptor()));
    bytes.append('\0');
    return bytes;
}

} // namespace tarvex
