#pragma once

#include "ValueTypes.h"

#include <cstdint>
#include <utility>

namespace tarvex {

// One entry of a print statement's item list, and the value it prints. Its
// descriptor byte tells printing what to do with it: the bits below 0x40 give
// the kind, 0x40 continues the output on the same line right after the item,
// 0x80 ends the line after it.
enum class PrintItemKind : std::uint8_t {
    NoValue = 0x00,
    Single = 0x04,
    Text = 0x08,
};

enum class PrintItemEnd : std::uint8_t {
    ContinueLine = 0x40,
    EndLine = 0x80,
};

class PrintItem {
public:
    static PrintItem noValue(PrintItemEnd end) { return PrintItem(PrintItemKind::NoValue, 0, {}, end); }
    static PrintItem single(Single value, PrintItemEnd end) { return PrintItem(PrintItemKind::Single, value, {}, end); }
    static PrintItem text(Text value, PrintItemEnd end)
    {
        return PrintItem(PrintItemKind::Text, 0, std::move(value), end);
    }

    PrintItemKind kind() const noexcept { return kind_; }
    PrintItemEnd end() const noexcept { return end_; }
    std::uint8_t descriptor() const noexcept;

    // What the item draws: nothing, the written Single, or the text.
    Text renderedText() const;

private:
    PrintItem(PrintItemKind kind, Single number, Text text, PrintItemEnd end)
        : kind_(kind), number_(number), text_(std::move(text)), end_(end)
    {
    }

    PrintItemKind kind_;
    Single number_;
    Text text_;
    PrintItemEnd end_;
};

} // namespace tarvex
