#include "WebPage.h"

#include <emscripten.h>

namespace {
tarvex::WebForm1 form;
}

// One activation of Command1, called by the page's script.
extern "C" EMSCRIPTEN_KEEPALIVE void tarvex_activate()
{
    form.Command1_Click();
}
