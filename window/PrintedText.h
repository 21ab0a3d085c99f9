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
// Text only, without a toolkit: it draws nothing and announces nothing. A
// line ends with endLine() alone; the program prints no line feeds.
class PrintedText {
public:
    void write(TextView text);
    // Ends the line in progress; the result it closes, its lines joined by
    // line feeds, if it closes one.
    std::optional<Text> endLine();
    void clear();

    std::vector<TextView> finishedLines() const;
    TextView currentLine() const { return TextView(text_).substr(lineStart_); }
    bool empty() const { return text_.empty(); }

    // Everything printed: each finished line followed by a line feed, then
    // the line in progress; joined() with another line break.
    TextView text() const { return text_; }
    Text joined(TextView lineBreak) const;
    std::size_t length() const { return text_.size(); }

private:
    // The finished lines, each ended by a line feed, then the line in
    // progress: the text as screen readers read it.
    Text text_;
    std::size_t lineStart_ = 0;   // where the line in progress starts
    std::size_t resultStart_ = 0; // where the result being printed starts
};

} // namespace tarvex
