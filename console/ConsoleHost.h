#pragma once

#include "ConsoleInputDialog.h"
#include "ConsolePrintSurface.h"
#include "LineReader.h"
#include "Module1.h"
#include "OutputBuffer.h"
#include "ProgramHost.h"

namespace tarvex {

// Runs the program on a terminal: activation after activation, as if the
// button were pressed again as soon as the last press was handled, until the
// height dialog meets the end of input. Results go to `outputFd`, dialogs to
// `promptFd`, answers come from `inputFd`. Where results and dialogs go to
// the same place (2>&1), they appear in the order in which they happen.
class ConsoleHost : public ProgramHost {
public:
    ConsoleHost(int inputFd, int outputFd, int promptFd);

    // 0 once the input has ended. 1 as soon as the answers cannot be read
    // or the results cannot be written, after one line on `promptFd` that
    // says why.
    int start() override;

private:
    OutputBuffer output_;
    OutputBuffer prompts_;
    LineReader input_;
    ConsoleInputDialog dialog_;
    ConsolePrintSurface surface_;
    Module1 module_;
};

} // namespace tarvex
