#include "WebPrintSurface.h"

#include "PageFunctions.h"

namespace tarvex {

void WebPrintSurface::written(std::size_t, TextView text)
{
    pageWrite(text.data(), static_cast<int>(text.size()));
}

void WebPrintSurface::lineEnded(std::size_t)
{
    pageEndLine();
}

void WebPrintSurface::erased(TextView)
{
    pageClear();
}

void WebPrintSurface::announce(TextView what)
{
    pageAnnounce(what.data(), static_cast<int>(what.size()));
}

} // namespace tarvex
