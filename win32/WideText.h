#pragma once

#include "ValueTypes.h"

#include <string>

namespace tarvex {

// Windows' wide strings are UTF-16 code units, as the program's texts are:
// the same bits under another type name.
inline const wchar_t *wide(TextView text)
{
    static_assert(sizeof(wchar_t) == sizeof(char16_t));
    return reinterpret_cast<const wchar_t *>(text.data());
}

inline const wchar_t *wide(const char16_t *text)
{
    return reinterpret_cast<const wchar_t *>(text);
}

inline Text fromWide(const wchar_t *text, std::size_t length)
{
    return Text(reinterpret_cast<const char16_t *>(text), length);
}

} // namespace tarvex
