#include "Win32Scaling.h"

#include "WideText.h"

#include <cmath>
#include <cwchar>

namespace tarvex {

RECT Win32Scaling::rect(const form1::TwipRect &place) const
{
    const int left = pixels(place.left);
    const int top = pixels(place.top);
    return {left, top, left + pixels(place.width), top + pixels(place.height)};
}

HFONT Win32Scaling::createFont(const form1::FontSetting &setting) const
{
    LOGFONTW font{};
    // A negative height asks for the character height, which is what a
    // point size measures.
    font.lfHeight = -static_cast<LONG>(std::lround(setting.points * dpi_ / 72.0));
    font.lfWeight = setting.weight;
    font.lfItalic = FALSE;
    font.lfUnderline = FALSE;
    font.lfStrikeOut = FALSE;
    font.lfCharSet = ANSI_CHARSET; // character set 0
    font.lfOutPrecision = OUT_TT_PRECIS;
    font.lfQuality = CLEARTYPE_QUALITY;
    font.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    std::wcsncpy(font.lfFaceName, wide(setting.face), LF_FACESIZE - 1);
    return CreateFontIndirectW(&font);
}

} // namespace tarvex
