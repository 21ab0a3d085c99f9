#include "WebPrintSurface.h"

#include "Form1Settings.h"
#include "PageFunctions.h"

namespace tarvex {
namespace {

void announce(TextView text)
{
    pageAnnounce(text.data(), static_cast<int>(text.size()));
}

} // namespace

void WebPrintSurface::write(TextView text)
{
    if (text.empty())
        return;
    printed_.write(text);
    pageWrite(text.data(), static_cast<int>(text.size()));
}

void WebPrintSurface::endLine()
{
    const std::optional<Text> result = printed_.endLine();
    pageEndLine();
    if (result)
        announce(*result);
}

void WebPrintSurface::clear()
{
    printed_.clear();
    pageClear();
    announce(form1::clearedAnnouncement);
}

} // namespace tarvex
