#include "WebPage.h"

namespace {
tarvex::WebForm1 form;
}

// One run of an activation of Command1, called by the page's script: 1 once
// the activation has run to its end, 0 where it waits for the answer to the
// question it has handed the page.
extern "C" __attribute__((export_name("tarvex_activate"))) int tarvex_activate()
{
    return form.Command1_Click() ? 1 : 0;
}
