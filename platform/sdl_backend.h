// The backend of the real program: a window through SDL, the keyboard of
// that window, and the process's own console.
#pragma once

#include <memory>

#include "platform/backend.h"
#include "platform/screen.h"

// The window's client area as it opens.
struct WindowSize {
  int width = 0, height = 0;
};
// Each screen pixel a 2x2 block.
inline constexpr WindowSize kWindowSize{2 * kScreenWidth, 2 * kScreenHeight};

std::unique_ptr<Backend> MakeSdlBackend(WindowSize size = kWindowSize);
