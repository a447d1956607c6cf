// The range each value of the model's month may take. A state outside them
// is damaged, however whole its file, and a month the model computes
// outside them is one it cannot go on from: the division by a price index
// of 0, a denormal or the largest double would give no month at all.
#pragma once

#include "model/economy_model.h"

// Whether every value of the month lies in its range (none is a NaN).
bool MonthInRanges(const EconomyMonth& month);
