#include "PrintItem.h"

#include "NumberConversion.h"

namespace tarvex {

PrintItemKind PrintItem::kind() const noexcept
{
    if (std::holds_alternative<Single>(value_))
        return PrintItemKind::Single;
    if (std::holds_alternative<QString>(value_))
        return PrintItemKind::Text;
    return PrintItemKind::NoValue;
}

std::uint8_t PrintItem::descriptor() const noexcept
{
    return static_cast<std::uint8_t>(static_cast<std::uint8_t>(kind()) | static_cast<std::uint8_t>(end_));
}

QString PrintItem::renderedText() const
{
    if (const auto *number = std::get_if<Single>(&value_))
        return singleToText(*number);
    if (const auto *text = std::get_if<QString>(&value_))
        return *text;
    return {};
}

} // namespace tarvex
