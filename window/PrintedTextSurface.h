#pragma once

#include "PrintSurface.h"
#include "PrintedText.h"

#include <cstddef>

namespace tarvex {

// Form1's print surface as every window front end has it: it keeps what is
// printed (PrintedText), shows each change, and tells screen readers each
// result as its lines, and the clearing as "Ergebnisse gelöscht". The order
// and the texts are decided here, once; how a change is shown and how
// screen readers are told is each front end's, through the four hooks below
// (as PuTTY's terminal asks its window through TermWin).
//
// Draws nothing and tells nobody itself: no toolkit, no windows.
class PrintedTextSurface : public PrintSurface {
public:
    void write(TextView text) final;
    void endLine() final;
    void clear() final;

    const PrintedText &printed() const { return printed_; }

protected:
    // `text` now stands at code unit `at` of printed().text().
    virtual void written(std::size_t at, TextView text) = 0;
    // The line in progress has ended: its line feed stands at `at`.
    virtual void lineEnded(std::size_t at) = 0;
    // Everything printed is gone: `removed`, which may be empty.
    virtual void erased(TextView removed) = 0;
    // What screen readers are to say now, wherever their focus is.
    virtual void announce(TextView what) = 0;

private:
    PrintedText printed_;
};

} // namespace tarvex
