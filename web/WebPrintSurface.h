#pragma once

#include "PrintedTextSurface.h"

namespace tarvex {

// The print surface on the page: each change goes to the page's script,
// which keeps the printed text in the client area, and what screen readers
// are to say goes to the page's live region.
class WebPrintSurface : public PrintedTextSurface {
private:
    void written(std::size_t at, TextView text) override;
    void lineEnded(std::size_t at) override;
    void erased(TextView removed) override;
    void announce(TextView what) override;
};

} // namespace tarvex
