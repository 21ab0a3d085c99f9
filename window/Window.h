#pragma once

// The program's window on Qt Widgets: Form1 with its button Command1, the
// print surface the results appear on, the real modal input dialog, and the
// host that starts the application. Also the X11 window-manager hints that
// keep the window fixed in place.
//
// Holds no logic of its own: every activation goes to the click handler.

#include "AccessibleRoles.h"
#include "Form1.h"
#include "FrameExtents.h"
#include "ModalInputDialog.h"
#include "PrintCanvas.h"
#include "PrintCanvasAccessible.h"
#include "ResultAnnouncer.h"
#include "WindowCommandLine.h"
#include "WindowHost.h"
#include "WindowManagerHints.h"
