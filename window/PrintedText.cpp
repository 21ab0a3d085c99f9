#include "PrintedText.h"

namespace tarvex {

void PrintedText::write(TextView text)
{
    text_ += text;
}

std::optional<Text> PrintedText::endLine()
{
    const bool emptyLine = lineStart_ == text_.size();
    text_ += u'\n';
    lineStart_ = text_.size();
    if (!emptyLine)
        return std::nullopt;
    // The result's lines, each ended by a line feed, then this one's: less
    // the last two line feeds, its text. A lone empty line closes nothing.
    const std::size_t resultStart = resultStart_;
    const std::size_t printed = lineStart_ - resultStart;
    resultStart_ = lineStart_;
    if (printed < 2)
        return std::nullopt;
    return text_.substr(resultStart, printed - 2);
}

void PrintedText::clear()
{
    text_.clear();
    lineStart_ = 0;
    resultStart_ = 0;
}

std::vector<TextView> PrintedText::finishedLines() const
{
    std::vector<TextView> lines;
    const TextView finished = TextView(text_).substr(0, lineStart_);
    for (std::size_t start = 0; start < finished.size();) {
        const std::size_t end = finished.find(u'\n', start);
        lines.push_back(finished.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

Text PrintedText::joined(TextView lineBreak) const
{
    Text text;
    text.reserve(text_.size() + lineBreak.size() * lineStart_);
    for (char16_t unit : text_) {
        if (unit == u'\n')
            text += lineBreak;
        else
            text += unit;
    }
    return text;
}

} // namespace tarvex
