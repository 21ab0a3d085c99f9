#pragma once

#include "PrintSurface.h"
#include "PrintedText.h"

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
    PrintedText printed_;
};

} // namespace tarvex
