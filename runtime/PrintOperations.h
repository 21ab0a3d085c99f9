#pragma once

#include "PrintItem.h"
#include "PrintSurface.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace tarvex {

// Prints the items in order at the surface's print position, ending the line
// after each item that asks for it, as their item list (below) says.
void printItems(PrintSurface &surface, std::initializer_list<PrintItem> items);

// Erases the surface and puts the print position back to the top-left corner.
void clearSurface(PrintSurface &surface);

// The item list that printItems() works from: a 16-bit little-endian count,
// one descriptor byte per item, and a closing zero byte.
std::vector<std::uint8_t> encodeItemList(std::initializer_list<PrintItem> items);

} // namespace tarvex
