/*
 * Gives printing the two things it reads from an item: a descriptor byte and the text to draw.
 */
#include "PrintItem.h"

#include "NumberConversion.h"

namespace tarvex {

std::uint8_t PrintItem::descriptor() const noexcept
{
    // A Single that ends its line gives 0x04 | 0x80 = 0x84.
    return static_cast<std::uint8_t>(static_cast<std::uint8_t>(kind()) | static_cast<std::uint8_t>(end_));
}

Text PrintItem::renderedText() const
{
    switch (kind_) {
    case PrintItemKind::Single:
        return singleToText(number_);
    case PrintItemKind::Text:
        return text_;
    case PrintItemKind::NoValue:
        break;
    }
    return {};
}

} // namespace tarvex
