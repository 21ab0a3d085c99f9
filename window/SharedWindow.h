#pragma once

// Form1 as every window front end realises it, whatever the toolkit: its
// settings (Form1Settings.h), the printed text and the results it tells
// screen readers (PrintedText.h, and the print surface that keeps it,
// PrintedTextSurface.h), one activation at a time and the
// program's ending during one (ActivationGate.h), and where the window
// belongs and when it goes back (WindowPlacement.h); beside them the icon
// (icon/) and the Windows version record (VersionRecord.rc).
//
// Plain data and decisions on the C++ standard library: no toolkit, no
// windows. The Qt front end (qt/), the Win32 front end (win32/) and the page
// (web/) build on it; the page places no window, so it takes the settings
// and the printed text only.

#include "ActivationGate.h"
#include "Form1Settings.h"
#include "PrintedText.h"
#include "PrintedTextSurface.h"
#include "ScopedFlag.h"
#include "WindowPlacement.h"
