// "Model.dat": the model's whole state in a player's directory, so that the
// next month continues from exact values rather than from the six-byte
// reals of the phase file. Little-endian: the magic "MGMODEL", a version
// byte, the month index, flags, a fingerprint of the phase file written
// with it, the cycle's scenario and level of difficulty (a byte each) and
// its seed of shocks (a byte that says whether it has one, then 8), every value of the month as an IEEE double,
// and a checksum of all the bytes before it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "model/economy_model.h"
#include "model/scenarios.h"

struct ModelState {
  EconomyMonth month;           // the month the player's files show
  int monthIndex = 0;           // months since January 1993, 0 to 47
  bool cycleEnded = false;      // by the 48th month's end or a resignation
  std::uint64_t phaseFingerprint = 0;  // of the phase file that shows the month
  CycleSetup setup{};
};

// FNV-1a, 64 bits: the checksum and the phase file's fingerprint.
std::uint64_t Fingerprint(std::span<const std::uint8_t> bytes);

std::vector<std::uint8_t> EncodeModelState(const ModelState& state);

// Nothing for a file of another size, magic, version or checksum, with a
// month index, scenario or level out of range, or with a value outside its range
// (model/month_ranges.h): a state the model cannot go on from.
std::optional<ModelState> DecodeModelState(std::span<const std::uint8_t> bytes);
