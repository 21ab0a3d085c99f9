#pragma once

#include "PrintSurface.h"
#include "ResultLines.h"

namespace tarvex {

// The print surface on the page: each operation goes to the page's script,
// which keeps the printed text in the client area. Each finished result,
// and the clearing, is also handed to the page's live region for screen
// readers.
class WebPrintSurface : public PrintSurface {
public:
    void write(TextView text) override;
    void endLine() override;
    void clear() override;

private:
    Text currentLine_;
    std::size_t lineCount_ = 0;
    Text resultSoFar_; // the finished lines of the result being printed
    ResultLines results_;
};

} // namespace tarvex
