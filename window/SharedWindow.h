#pragma once

// Form1 as every window front end realises it, whatever the toolkit: its
// settings (Form1Settings.h), how printed lines group into results for
// screen readers (ResultLines.h), and where the window belongs and when it
// goes back (WindowPlacement.h); beside them the icon (icon/) and the
// Windows version record (VersionRecord.rc).
//
// Plain data and decisions on the C++ standard library: no toolkit, no
// windows. The Qt front end (qt/) and the Win32 front end (win32/) build on
// it.

#include "Form1Settings.h"
#include "ResultLines.h"
#include "WindowPlacement.h"
