#pragma once

// The browser front end: the program in WebAssembly on one HTML page. The
// page's script draws Form1, its button Command1, the print surface and the
// modal <dialog> from Form1's settings; this side takes the click handler
// from the core and realises its dialog and print surface by calling the
// page's script, suspended (ASYNCIFY) while a dialog waits for its answer.
//
// Knows the C++ standard library and emscripten's bridge to the page's
// script; draws nothing itself.

#include "WebForm1.h"
#include "WebInputDialog.h"
#include "WebPrintSurface.h"
