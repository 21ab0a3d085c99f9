#include "TextOperations.h"

#include "RuntimeError.h"

namespace tarvex {

QString characterFromCode(int code)
{
    if (code < 0 || code > 0xFFFF)
        throw RuntimeError(RuntimeErrorKind::InvalidArgument);
    return QString(QChar(static_cast<char16_t>(code)));
}

QString joinTexts(const QString &left, const QString &right)
{
    return left + right;
}

} // namespace tarvex
