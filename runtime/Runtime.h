#pragma once

// The run-time services the program's logic calls, each behind a small
// interface: error trapping, character codes and joining texts, text to
// number and back, the input dialog, printing and clearing, and the
// arithmetic errors. A front end (window or console) supplies the dialog, the
// print surface and the host that starts the program.
//
// Knows the C++ standard library only: no toolkit, no widget, no window and
// no console I/O lives here. A text is a std::u16string of UTF-16 code
// units; front ends convert at their own edge.

#include "ArithmeticErrors.h"
#include "ErrorTrap.h"
#include "InputDialog.h"
#include "NumberConversion.h"
#include "PrintItem.h"
#include "PrintOperations.h"
#include "PrintSurface.h"
#include "ProgramEnding.h"
#include "ProgramHost.h"
#include "RuntimeError.h"
#include "TextOperations.h"
#include "ValueTypes.h"
