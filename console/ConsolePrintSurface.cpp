#include "ConsolePrintSurface.h"

#include "OutputBuffer.h"

namespace tarvex {

void ConsolePrintSurface::write(const QString &text)
{
    currentLine_ += text;
}

void ConsolePrintSurface::endLine()
{
    output_.write(currentLine_.toUtf8());
    output_.write("\n");
    currentLine_.clear();
}

void ConsolePrintSurface::clear()
{
    currentLine_.clear();
    output_.write("\f\n");
}

} // namespace tarvex
