#pragma once

#include "ValueTypes.h"

namespace tarvex {

// A one-character text holding the UTF-16 code unit `code` (0 to 0xFFFF);
// any other code raises RuntimeErrorKind::InvalidArgument.
Text characterFromCode(int code);

// `left` followed by `right`.
Text joinTexts(TextView left, TextView right);

} // namespace tarvex
