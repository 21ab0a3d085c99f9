#pragma once

// The Qt front end, the program's window on Linux (Qt Widgets on X11 or
// Wayland): Form1 with its button Command1, the print surface the results
// appear on, the real modal input dialog, and the host that starts the
// application. Also the X11 window-manager hints and frame extents that keep
// the window fixed in place.
//
// It takes the click handler from the core, and Form1's settings, the
// printed text, the activation gate and the placement policy from window/.
// Holds no logic of its own: every activation goes to the click handler.

#include "AccessibleRoles.h"
#include "Form1.h"
#include "Form1Placement.h"
#include "FrameExtents.h"
#include "ModalInputDialog.h"
#include "PrintCanvas.h"
#include "PrintCanvasAccessible.h"
#include "ResultAnnouncer.h"
#include "WindowCommandLine.h"
#include "WindowHost.h"
#include "WindowManagerHints.h"
