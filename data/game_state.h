// The one in-memory record of the running game: the economy of the month
// as the model left it in the phase file, the date, the player's directory
// and the buffer for error texts. Only the policy editor changes it, and
// nothing of it is ever written back.
#pragma once

#include <array>
#include <cstdint>

#include "data/cycle_record.h"
#include "platform/short_string.h"

inline constexpr int kPhaseElements = 182;
inline constexpr int kPhaseTailElements = 3;
inline constexpr int kPhaseFileBytes = 6 * (kPhaseElements + kPhaseTailElements);  // 1110
inline constexpr int kRatingElement = 181;  // the President's rating, a fraction
inline constexpr std::int16_t kBaseYear = 1993;

using PhaseBlock = std::array<double, kPhaseElements>;

// The elements that hold the nine instruments as the policy editors set
// them: the six fiscal rates, then the emission, the reserve requirement
// and the discount rate (a month's); each rate's amount follows it.
inline constexpr std::array<int, 9> kInstrumentElements = {0, 2, 4, 6, 8, 10, 12, 14, 15};
using PhaseTail = std::array<double, kPhaseTailElements>;

struct GameState {
  PhaseBlock phase{};
  PhaseTail phaseTail{};
  CycleRecord currentCycle{};
  std::uint8_t month = 1;
  std::int16_t baseYear = kBaseYear;
  std::int16_t year = kBaseYear;
  ShortString<13> playerDir;   // "PRS", a digit and "\"
  ShortString<80> messageText;
};

extern GameState gameState;

// month and year from the months since January of the base year.
void SetDate(std::uint8_t monthIndex);
