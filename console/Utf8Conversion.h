#pragma once

#include "ValueTypes.h"

#include <string>
#include <string_view>

namespace tarvex {

// UTF-8 on the console's side, UTF-16 texts on the program's.

// Any bytes: each invalid sequence becomes U+FFFD, so that whatever the
// input, the result is a well-formed text and nothing is lost silently.
Text fromUtf8(std::string_view bytes);

// A well-formed text, appended to `out` as UTF-8. A lone surrogate, which
// no text of the program holds, becomes U+FFFD.
void appendUtf8(TextView text, std::string &out);
std::string toUtf8(TextView text);

} // namespace tarvex
