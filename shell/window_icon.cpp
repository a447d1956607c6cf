/*
 * Hands out the window icon from pixels compiled into the program, their count checked at build
 * time.
 */
#include "shell/window_icon.h"

#include <cstdint>

namespace {
constexpr int kSize = 64;
constexpr std::uint32_t kPixels[] = {
#include "window_icon.inc"
};
static_assert(std::size(kPixels) == kSize * kSize, "the icon tool draws the window icon 64 pixels square");
}  // namespace

WindowIcon ProgramWindowIcon() { return {.size = kSize, .argb = kPixels}; }
