// What in a player's files the program shows badly although it reads it:
// phase values the policy editors would not accept or cannot show in their
// cells, a rating outside 0 to 1, values beyond any finite one (the model
// writes an overflow as the largest six-byte real), and monthly files
// whose months are not those of the player's month index.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "datatool/findings.h"

// The phase file's bytes (at least its 1110).
void CheckPhaseValues(Findings& out, const std::string& name, std::span<const std::uint8_t> phase);

// One line for a file with values beyond 1E38 in magnitude: how many, and
// the first, in records of recordSize bytes named by unit ("month") and
// numbered from firstNumber; the value in the record too when it holds
// several.
void CheckFiniteValues(Findings& out, const std::string& name, std::span<const std::uint8_t> bytes,
                       std::size_t recordSize, std::string_view unit, std::size_t firstNumber);

// A monthly file of `months` whole months, of a player at monthIndex, who
// has played months 0 to monthIndex.
void CheckMonthsPlayed(Findings& out, const std::string& name, std::uint64_t months, int monthIndex);
