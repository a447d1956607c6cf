/*
 * Gives the time from one process-wide setting: the fixed seconds while set, otherwise std::time.
 */
#include "platform/wall_clock.h"

#include <ctime>

namespace {
std::optional<std::int64_t> gFixedSeconds;
}  // namespace

std::int64_t WallClockSeconds() {
  return gFixedSeconds ? *gFixedSeconds : static_cast<std::int64_t>(std::time(nullptr));
}

void FixWallClock(std::optional<std::int64_t> seconds) { gFixedSeconds = seconds; }
