// The backend of the real program: a window through SDL, the keyboard of
// that window, and the process's own console.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "platform/backend.h"
#include "platform/graphics/screen.h"

// The window's client area as it opens.
struct WindowSize {
  int width = 0, height = 0;
};
// Each screen pixel a 2x2 block.
inline constexpr WindowSize kWindowSize{2 * kScreenWidth, 2 * kScreenHeight};

// A square picture for the window system to show with the window, as
// 0xAARRGGBB pixels row by row; none when empty.
struct WindowIcon {
  int size = 0;
  std::span<const std::uint32_t> argb;
};

struct WindowOptions {
  WindowSize size = kWindowSize;
  bool fullScreen = false;  // opens on the whole screen (Alt+Enter toggles)
  WindowIcon icon{};
};

std::unique_ptr<Backend> MakeSdlBackend(WindowOptions options = {});
