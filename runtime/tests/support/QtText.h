#pragma once

#include "ValueTypes.h"

#include <QString>

namespace tarvex::testing {

// The tests state their texts as QStrings; the program's texts are UTF-16
// strings of the standard library. Both are UTF-16, so nothing is lost.
inline QString qtText(TextView text)
{
    return QString::fromUtf16(text.data(), qsizetype(text.size()));
}

inline Text text(const QString &qt)
{
    return qt.toStdU16String();
}

} // namespace tarvex::testing
