#pragma once

// The Win32 front end, the program's window on Windows 7 SP1 to 11 (native
// Win32, no toolkit): Form1 with its button Command1, the print surface the
// results appear on with its screen-reader annotations, the modal input
// dialog from the resource script, and the host that runs the message loop.
// What newer Windows versions add is looked up at run time.
//
// It takes the click handler from the core, and Form1's settings, the
// printed text, the activation gate, the placement policy, the icon and the
// version record from window/. Holds no logic of its own: every activation
// goes to the click handler.

#include "Win32ComApartment.h"
#include "Win32Form1.h"
#include "Win32Form1Placement.h"
#include "Win32InputDialog.h"
#include "Win32PrintCanvas.h"
#include "Win32Scaling.h"
#include "Win32SystemFunctions.h"
#include "Win32WindowHost.h"
