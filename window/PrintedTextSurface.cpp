/*
 * Each change reaches the stored text first, then the front end's hook, so hooks find printed()
 * already updated; announcements come last.
 */
#include "PrintedTextSurface.h"

#include "Form1Settings.h"

namespace tarvex {

void PrintedTextSurface::write(TextView text)
{
    if (text.empty())
        return;
    const std::size_t at = printed_.length();
    printed_.write(text);
    written(at, text);
}

void PrintedTextSurface::endLine()
{
    // Taken before the line feed is appended, so it is that line feed's index: 2 after "ab".
    const std::size_t at = printed_.length();
    const std::optional<Text> result = printed_.endLine();
    lineEnded(at);
    if (result)
        announce(*result);
}

void PrintedTextSurface::clear()
{
    // A copy, since text() only views the storage emptied next.
    const Text removed(printed_.text());
    printed_.clear();
    erased(removed);
    announce(form1::clearedAnnouncement);
}

} // namespace tarvex
