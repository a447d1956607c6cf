// The month, the year and the President's rating in the boxes the
// main-menu picture leaves for them.
#pragma once

#include <array>

#include "platform/short_string.h"

extern const std::array<ShortString<8>, 12> MonthNames;

// The month name, and the year too when always is set or it is January.
void DrawDate(bool always);
// The rating (a fraction) as a percentage without a sign.
void DrawRating(double rating);
