#include "WebPrintSurface.h"

#include "Form1Settings.h"

#include <emscripten.h>

namespace tarvex {
namespace {

// The page's script, given UTF-16 code units and their count.
EM_JS(void, pageWrite, (const char16_t *text, int length), {
    Module.tarvexPage.write(UTF16ToString(text, 2 * length));
});
EM_JS(void, pageEndLine, (), { Module.tarvexPage.endLine(); });
EM_JS(void, pageClear, (), { Module.tarvexPage.clear(); });
EM_JS(void, pageAnnounce, (const char16_t *text, int length), {
    Module.tarvexPage.announce(UTF16ToString(text, 2 * length));
});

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
