#pragma once

#include "Module1.h"
#include "WebInputDialog.h"
#include "WebPrintSurface.h"

namespace tarvex {

// Form1 on the page: the count, the print surface and the dialog that one
// activation of Command1 uses. The page's script calls Command1_Click for
// each activation, and again after each answer the activation waited for,
// until it has run to its end; it takes no other activation meanwhile.
class WebForm1 {
public:
    // Runs the click handler from its start, with the answers the page holds
    // for this activation. True once it has run to its end: what it printed
    // is on the page and its count kept. False where it waits for an answer:
    // nothing it did in this run is kept.
    bool Command1_Click();

private:
    Module1 module_;
    WebPrintSurface surface_;
    WebInputDialog dialog_;
};

} // namespace tarvex
