#include "ConsolePrintSurface.h"

#include "OutputBuffer.h"
#include "Utf8Conversion.h"

namespace tarvex {

void ConsolePrintSurface::write(TextView text)
{
    appendUtf8(text, currentLine_);
}

void ConsolePrintSurface::endLine()
{
    currentLine_ += '\n';
    output_.write(currentLine_);
    currentLine_.clear();
}

void ConsolePrintSurface::clear()
{
    currentLine_.clear();
    output_.clearPage();
}

} // namespace tarvex
