#include "WebForm1.h"

#include "ClickHandler.h"

namespace tarvex {

void WebForm1::Command1_Click()
{
    tarvex::Command1_Click(module_, surface_, dialog_);
}

} // namespace tarvex
