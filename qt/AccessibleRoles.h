#pragma once

namespace tarvex {

// The accessible objects of the window's own widgets, for Qt to hand to
// screen readers: Form1 is a window (AT-SPI "frame", whose name is the
// title), the print canvas read-only multi-line text, the announcer a
// notification. Safe to call often; installs once.
void installAccessibleRoles();

} // namespace tarvex
