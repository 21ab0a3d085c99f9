#pragma once

#include "ValueTypes.h"

namespace tarvex {

// Where printed output goes: the window, the console, or a test's recorder.
// A surface keeps a print position. write() draws text there and moves the
// position past it; endLine() moves it to the start of the next line;
// clear() erases everything printed and moves it back to the top-left
// corner. A surface that cannot do one of these raises a RuntimeError.
class PrintSurface {
public:
    virtual ~PrintSurface() = default;

    virtual void write(TextView text) = 0;
    virtual void endLine() = 0;
    virtual void clear() = 0;
};

} // namespace tarvex
