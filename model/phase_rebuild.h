// The model's state when "Model.dat" is missing, damaged or from another
// month: the month rebuilt from what the phase file keeps of it (its state
// elements 16 to 48, the tax bases and the instruments), what no policy
// changes from the month index, and the growth of money from the graph
// file. The month continues from six-byte reals, so a rebuilt game takes
// a path that differs from the exact one in the last digits.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "model/model_state_file.h"

// Nothing when the phase file is shorter than a whole phase, its month index
// is not one of 0 to 47, a value the next month divides by is not above
// 10^-6, a rate of the month is not between -1 and 10, a value is above
// 10^12, or any value of the month rebuilt is outside its range
// (model/month_ranges.h): far from any economy, a damaged file.
std::optional<ModelState> RebuildFromPhase(std::span<const std::uint8_t> phaseFile,
                                           std::span<const std::uint8_t> graphFile);
