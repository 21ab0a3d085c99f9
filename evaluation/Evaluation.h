#pragma once

// The program's own logic: what one activation of the button does, the count
// of results since the last clearing, the index formula and the verdicts.
//
// Talks to the outside only through the run-time services (dialog, print
// surface, error trapping); knows no widget, no window and no console, and
// uses nothing beyond the C++ standard library.

#include "BodyMassIndex.h"
#include "ClickHandler.h"
#include "Module1.h"
