#pragma once

#include "ValueTypes.h"

#include <QString>

#include <cstdint>
#include <variant>

namespace tarvex {

// One entry of a print statement's item list. Its descriptor byte keeps the
// layout the printing code has always used: the bits below 0x40 give the kind,
// 0x40 continues the output on the same line right after the item, 0x80 ends
// the line after it.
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
    static PrintItem noValue(PrintItemEnd end) { return PrintItem(std::monostate{}, end); }
    static PrintItem single(Single value, PrintItemEnd end) { return PrintItem(value, end); }
    static PrintItem text(QString value, PrintItemEnd end) { return PrintItem(std::move(value), end); }

    PrintItemKind kind() const noexcept;
    PrintItemEnd end() const noexcept { return end_; }
    std::uint8_t descriptor() const noexcept;

    // What the item draws: nothing, the written Single, or the text.
    QString renderedText() const;

private:
    using Value = std::variant<std::monostate, Single, QString>;
    PrintItem(Value value, PrintItemEnd end) : value_(std::move(value)), end_(end) {}

    Value value_;
    PrintItemEnd end_;
};

} // namespace tarvex
