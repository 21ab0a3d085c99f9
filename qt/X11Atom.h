#pragma once

#include <xcb/xcb.h>

namespace tarvex {

// The X11 atom of that name, made if need be; XCB_ATOM_NONE if the server
// does not answer.
xcb_atom_t x11Atom(xcb_connection_t *connection, const char *name);

} // namespace tarvex
