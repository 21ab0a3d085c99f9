#pragma once

#include "InputDialog.h"
#include "Module1.h"
#include "PrintSurface.h"

namespace tarvex {

// One activation of the button. On every eleventh activation it clears the
// form and resets the count; otherwise it asks for height and weight, works
// out the index and prints the result line, the verdict and an empty line.
// Each statement that raises a run-time error is skipped silently.
void Command1_Click(Module1 &module, PrintSurface &form, InputDialog &dialog);

} // namespace tarvex
