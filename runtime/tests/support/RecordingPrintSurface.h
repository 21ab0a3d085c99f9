#pragma once

#include "PrintSurface.h"
#include "QtText.h"
#include "RuntimeError.h"

#include <QString>
#include <QStringList>

namespace tarvex::testing {

// A print surface that keeps what was printed as lines of text. It can be
// told to fail, to show how the handler carries on after a failing print or
// clear.
class RecordingPrintSurface : public PrintSurface {
public:
    void write(TextView text) override
    {
        failIf(failWrites);
        currentLine += qtText(text);
    }
    void endLine() override
    {
        failIf(failWrites);
        lines << currentLine;
        currentLine.clear();
    }
    void clear() override
    {
        failIf(failClear);
        ++clearCount;
        lines.clear();
        currentLine.clear();
    }

    QStringList lines;
    QString currentLine;
    int clearCount = 0;
    bool failWrites = false;
    bool failClear = false;

private:
    static void failIf(bool fail)
    {
        if (fail)
            throw RuntimeError(RuntimeErrorKind::SurfaceFailure);
    }
};

} // namespace tarvex::testing
