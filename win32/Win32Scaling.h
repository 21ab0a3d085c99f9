#pragma once

#include "Form1Settings.h"

#include <windows.h>

namespace tarvex {

// The settings' twips as device pixels on a monitor of `dpi` dots per inch,
// and their fonts made at that size.
class Win32Scaling {
public:
    explicit Win32Scaling(UINT dpi) : dpi_(dpi) {}

    UINT dpi() const { return dpi_; }
    int pixels(int twips) const { return form1::pixels(twips, static_cast<int>(dpi_)); }
    RECT rect(const form1::TwipRect &place) const;
    // A font by name at the setting's point size; the caller deletes it.
    HFONT createFont(const form1::FontSetting &setting) const;

private:
    UINT dpi_;
};

} // namespace tarvex
