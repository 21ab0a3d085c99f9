#pragma once

#include "PrintItem.h"
#include "PrintSurface.h"

#include <initializer_list>

namespace tarvex {

// Prints the items in order at the surface's print position, ending the line
// after each item whose descriptor asks for it.
void printItems(PrintSurface &surface, std::initializer_list<PrintItem> items);

// Erases the surface and puts the print position back to the top-left corner.
void clearSurface(PrintSurface &surface);

} // namespace tarvex
