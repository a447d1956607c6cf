// The door of platform/backends/: the three ways the program meets a
// machine, each implementing Backend (platform/backend.h). The window's
// (SDL), the web page's with its stored world, and the headless one of the
// tests and the tools. Code outside platform/ includes this header alone;
// the window's pixels, its X error handler, screenshots and PNG files stay
// private to the room. Callers guarantee that one backend is in use at a
// time (UseBackend) and that it outlives every drawing and key read.
#pragma once

#include "platform/backends/headless_backend.h"
#include "platform/backends/sdl_backend.h"
#include "platform/backends/web_backend.h"
#include "platform/backends/web_world.h"
