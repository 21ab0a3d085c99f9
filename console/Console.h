#pragma once

// The console front end: the program on standard input and output, on Linux
// and Windows. It takes the click handler from the core and realises its
// dialog and print surface. Each dialog shows its title and prompt on
// standard error and reads one line from standard input (UTF-8, or UTF-16
// after its byte-order mark); printed lines go to standard output as UTF-8
// with LF line ends, and clearing the window shows as a line holding a form
// feed, or clears a console window. The host runs activation after
// activation until the height dialog meets the end of input.
//
// Knows the C++ standard library, utfcpp for UTF-8, and the operating
// system's file descriptors (POSIX; on Windows their handles, and the
// console's UTF-16 when a stream is a console window). No toolkit.

#include "ConsoleCommandLine.h"
#include "ConsoleHost.h"
#include "ConsoleInputDialog.h"
#include "ConsolePrintSurface.h"
#include "ConsoleStream.h"
#include "EndOfInput.h"
#include "LineReader.h"
#include "OutputBuffer.h"
#include "StreamFailure.h"
#include "Utf8Conversion.h"
