#pragma once

#include "ValueTypes.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace tarvex {

// What has been printed on Form1: the finished lines and the line in
// progress, as every print surface (Qt, Win32, the page) keeps it to draw
// it again and to tell screen readers. A result is the lines up to an empty
// one; when the empty line ends, endLine() gives that result's text.
//
// Text only, without a toolkit: it draws nothing and announces nothing.
class PrintedText {
public:
    void write(TextView text);
    // Ends the line in progress; the result it closes, its lines joined by
    // line feeds, if it closes one.
    std::optional<Text> endLine();
    void clear();

    const std::vector<Text> &finishedLines() const { return lines_; }
    const Text &currentLine() const { return currentLine_; }
    bool empty() const { return lines_.empty() && currentLine_.empty(); }

    // Everything printed: each finished line followed by `lineBreak`, then
    // the line in progress.
    Text joined(TextView lineBreak) const;
    // The length of joined(u"\n"), in UTF-16 code units.
    std::size_t length() const { return length_; }

private:
    std::vector<Text> lines_;
    Text currentLine_;
    std::size_t length_ = 0;
    std::size_t resultStart_ = 0; // the first line of the result being printed
};

} // namespace tarvex
