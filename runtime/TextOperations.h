#pragma once

#include <QString>

namespace tarvex {

// A one-character text holding the UTF-16 code unit `code` (0 to 0xFFFF);
// any other code raises RuntimeErrorKind::InvalidArgument.
QString characterFromCode(int code);

// `left` followed by `right`.
QString joinTexts(const QString &left, const QString &right);

} // namespace tarvex
