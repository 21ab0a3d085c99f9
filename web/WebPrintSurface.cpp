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
    currentLine_ += text;
    pageWrite(text.data(), static_cast<int>(text.size()));
}

void WebPrintSurface::endLine()
{
    const bool empty = currentLine_.empty();
    if (!empty) {
        if (!resultSoFar_.empty())
            resultSoFar_ += u'\n';
        resultSoFar_ += currentLine_;
    }
    currentLine_.clear();
    ++lineCount_;
    pageEndLine();
    // An empty line closes a result: say its lines.
    if (results_.lineEnded(lineCount_, empty)) {
        announce(resultSoFar_);
        resultSoFar_.clear();
    }
}

void WebPrintSurface::clear()
{
    currentLine_.clear();
    resultSoFar_.clear();
    lineCount_ = 0;
    results_.cleared();
    pageClear();
    announce(form1::clearedAnnouncement);
}

} // namespace tarvex
