// The demo Presidents' decisions: small month-to-month changes of the
// instruments, some by chance and some in answer to the economy, and the
// cycle of months that the model makes of them.
#pragma once

#include <cstdint>
#include <vector>

#include "model/economy_model.h"

// Months 0 (January 1993) to months - 1 of one presidential cycle, each
// under the policy chosen after seeing the month before. The same seed
// gives the same cycle.
std::vector<EconomyMonth> RunCycle(std::uint64_t seed, int months);
