// The backend of the web page (built with Emscripten): the screen painted
// into the page's canvas, the keyboard of the page, waits that give the
// browser its thread back while the program's own stack sleeps (Asyncify),
// and the console on the browser's console. The files are the in-memory
// file system's: the page's data file unpacks the demo world into
// kWebDemoDirectory, the world played is in kWebWorldDirectory
// (platform/backends/web_world.h), kept after every commit, and the world it last
// replaced in kWebPreviousDirectory, for the page to bring back.
#pragma once

#include <memory>

#include "platform/backend.h"

inline constexpr const char* kWebWorldDirectory = "/world";
inline constexpr const char* kWebDemoDirectory = "/demo";
inline constexpr const char* kWebPreviousDirectory = "/previous";

std::unique_ptr<Backend> MakeWebBackend();
