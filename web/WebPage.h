#pragma once

// The browser front end: the program in WebAssembly on one HTML page. The
// page's script draws Form1, its button Command1, the print surface and the
// modal <dialog> from Form1's settings; this side takes the click handler
// from the core and realises its dialog and print surface by calling the
// page's script. The core never waits: an activation that comes to a
// question not yet answered stops there, and runs again from its start once
// the page has the answer (WebForm1, WebInputDialog).
//
// Knows the C++ standard library and the page's functions, which the core
// imports (PageFunctions.h); no JavaScript of emscripten's runs. Draws
// nothing itself.

#include "WebForm1.h"
#include "WebInputDialog.h"
#include "WebPrintSurface.h"
