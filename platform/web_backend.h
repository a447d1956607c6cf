// The backend of the web page (built with Emscripten): the screen painted
// into the page's canvas, the keyboard of the page, waits that give the
// browser its thread back while the program's own stack sleeps (Asyncify),
// and the console on the browser's console. The files are the in-memory
// file system's, with the world under kWebWorldDirectory.
#pragma once

#include <memory>

#include "platform/backend.h"

inline constexpr const char* kWebWorldDirectory = "/world";

std::unique_ptr<Backend> MakeWebBackend();
