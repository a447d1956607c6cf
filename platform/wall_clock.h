// The date and time of day, for what the program stamps with them (a
// workbook's creation): the host's clock, or one fixed by a caller that
// must get the same bytes from the same input on every run (the fuzz
// targets, whose coverage would otherwise follow the clock).
#pragma once

#include <cstdint>
#include <optional>

// Seconds since 1970-01-01 00:00 UTC.
std::int64_t WallClockSeconds();

// From now on WallClockSeconds gives seconds; empty gives back the host's clock.
void FixWallClock(std::optional<std::int64_t> seconds);
