#pragma once

#include "PrintSurface.h"

#include <string>

namespace tarvex {

class OutputBuffer;

// Printing on a terminal: each ended line goes out as UTF-8 followed by LF.
// Clearing drops any unfinished line and writes a line holding a form feed.
class ConsolePrintSurface : public PrintSurface {
public:
    explicit ConsolePrintSurface(OutputBuffer &output) : output_(output) {}

    void write(TextView text) override;
    void endLine() override;
    void clear() override;

private:
    OutputBuffer &output_;
    std::string currentLine_; // UTF-8, with room kept between lines
};

} // namespace tarvex
