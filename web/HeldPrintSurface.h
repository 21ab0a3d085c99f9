#pragma once

#include "PrintSurface.h"

#include <vector>

namespace tarvex {

// A print surface that keeps what is printed on it, in order, and prints it
// on another surface when asked. A run of an activation prints here: what it
// printed reaches the page only once the run has gone through to its end,
// never twice when a question makes it run again. It never raises.
class HeldPrintSurface : public PrintSurface {
public:
    void write(TextView text) override;
    void endLine() override;
    void clear() override;

    // Everything held, in the order it was printed.
    void printOn(PrintSurface &surface) const;

private:
    enum class Kind { Write, EndLine, Clear };
    struct Operation {
        Kind kind;
        Text text;
    };
    std::vector<Operation> operations_;
};

} // namespace tarvex
