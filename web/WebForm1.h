#pragma once

#include "Module1.h"
#include "WebInputDialog.h"
#include "WebPrintSurface.h"

namespace tarvex {

// Form1 on the page: the count, the print surface and the dialog that one
// activation of Command1 uses. The page's script calls Command1_Click for
// each activation and waits for it to end before it takes the next.
class WebForm1 {
public:
    void Command1_Click();

private:
    Module1 module_;
    WebPrintSurface surface_;
    WebInputDialog dialog_;
};

} // namespace tarvex
