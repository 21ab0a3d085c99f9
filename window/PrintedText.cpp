#include "PrintedText.h"

#include <utility>

namespace tarvex {

void PrintedText::write(TextView text)
{
    currentLine_ += text;
    length_ += text.size();
}

std::optional<Text> PrintedText::endLine()
{
    lines_.push_back(std::exchange(currentLine_, Text()));
    length_ += 1;
    if (!lines_.back().empty())
        return std::nullopt;
    const std::size_t first = std::exchange(resultStart_, lines_.size());
    // A lone empty line closes nothing: it only separates results.
    if (lines_.size() - 1 == first)
        return std::nullopt;
    Text result;
    for (std::size_t line = first; line + 1 < lines_.size(); ++line) {
        if (line > first)
            result += u'\n';
        result += lines_[line];
    }
    return result;
}

void PrintedText::clear()
{
    lines_.clear();
    currentLine_.clear();
    length_ = 0;
    resultStart_ = 0;
}

Text PrintedText::joined(TextView lineBreak) const
{
    Text text;
    text.reserve(length_ + lines_.size() * lineBreak.size());
    for (const Text &line : lines_) {
        text += line;
        text += lineBreak;
    }
    text += currentLine_;
    return text;
}

} // namespace tarvex
