/*
 * Turns the model's state into a fixed-size byte record and back, bit for bit, so a month read
 * back equals the one written. The writer appends the fields in one order and the reader takes
 * them in the same order through a shared offset, so a change on one side needs the same change on
 * the other. Reading gives either a fully checked state or nothing.
 */
#include "model/model_state_file.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <type_traits>

#include "data/cycle_record.h"
#include "model/month_ranges.h"

namespace {
constexpr std::array<std::uint8_t, 7> kMagic = {'M', 'G', 'M', 'O', 'D', 'E', 'L'};
constexpr std::uint8_t kVersion = 3;

// The month is a record of doubles and nothing else, so it goes to the file
// value by value; a new field changes kMonthDoubles, and with it the
// version must change.
constexpr std::size_t kMonthDoubles = sizeof(EconomyMonth) / sizeof(double);
static_assert(std::is_trivially_copyable_v<EconomyMonth> && sizeof(EconomyMonth) % sizeof(double) == 0);
static_assert(kMonthDoubles == 147, "the fields of the month changed: raise kVersion");
using MonthDoubles = std::array<double, kMonthDoubles>;

// 7 + 1 + 4 + 4 + 8 + 1 + 1 + 1 + 8 = 35 bytes before the month; with 147 doubles and the checksum
// the file is 35 + 1176 + 8 = 1219 bytes.
constexpr std::size_t kHeaderBytes = kMagic.size() + 1 + 4 + 4 + 8 + 1 + 1 + 1 + 8;
constexpr std::size_t kFileBytes = kHeaderBytes + 8 * kMonthDoubles + 8;

// Lowest byte first whatever the machine's own order: 0x0102 in two bytes goes out as 02 01.
void PutWord(std::vector<std::uint8_t>& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Moves `at` past the bytes it reads and checks no bound, so the caller must have checked the
// size.
std::uint64_t GetWord(std::span<const std::uint8_t> in, std::size_t& at, int bytes) {
  std::uint64_t value = 0;
  for (int i = 0; i < bytes; ++i) value |= std::uint64_t{in[at++]} << (8 * i);
  return value;
}
}  // namespace

std::uint64_t Fingerprint(std::span<const std::uint8_t> bytes) {
  std::uint64_t hash = 0xCBF29CE484222325ull;
  for (const std::uint8_t byte : bytes) hash = (hash ^ byte) * 0x100000001B3ull;
  return hash;
}

std::vector<std::uint8_t> EncodeModelState(const ModelState& state) {
  std::vector<std::uint8_t> out(kMagic.begin(), kMagic.end());
  out.push_back(kVersion);
  PutWord(out, static_cast<std::uint32_t>(state.monthIndex), 4);
  PutWord(out, state.cycleEnded ? 1 : 0, 4);
  PutWord(out, state.phaseFingerprint, 8);
  PutWord(out, static_cast<std::uint8_t>(state.setup.scenario), 1);
  PutWord(out, static_cast<std::uint8_t>(state.setup.difficulty), 1);
  // A byte of its own, because a seed of 0 differs from no seed.
  PutWord(out, state.setup.seed ? 1 : 0, 1);
  PutWord(out, state.setup.seed.value_or(0), 8);
  for (const double value : std::bit_cast<MonthDoubles>(state.month)) PutWord(out, std::bit_cast<std::uint64_t>(value), 8);
  // The argument is computed before anything is appended, so the checksum covers the 1211 bytes
  // already there and not itself.
  PutWord(out, Fingerprint(out), 8);
  return out;
}

std::optional<ModelState> DecodeModelState(std::span<const std::uint8_t> bytes) {
  // The size comes first: the reads after it rely on it.
  if (bytes.size() != kFileBytes || !std::equal(kMagic.begin(), kMagic.end(), bytes.begin()) ||
      bytes[kMagic.size()] != kVersion)
    return std::nullopt;
  std::size_t at = kFileBytes - 8;
  if (GetWord(bytes, at, 8) != Fingerprint(bytes.first(kFileBytes - 8))) return std::nullopt;
  at = kMagic.size() + 1;
  ModelState state;
  // Declarators are evaluated left to right, so these reads follow the file's order.
  const std::uint64_t monthIndex = GetWord(bytes, at, 4), flags = GetWord(bytes, at, 4);
  state.phaseFingerprint = GetWord(bytes, at, 8);
  const std::uint64_t scenario = GetWord(bytes, at, 1), difficulty = GetWord(bytes, at, 1);
  const std::uint64_t seeded = GetWord(bytes, at, 1), seed = GetWord(bytes, at, 8);
  if (seeded == 1) state.setup.seed = seed;
  MonthDoubles values{};
  for (double& value : values) value = std::bit_cast<double>(GetWord(bytes, at, 8));
  state.month = std::bit_cast<EconomyMonth>(values);
  // A matching checksum proves only that the bytes are as written; the numbers are checked before
  // the casts to enums. A negative month index, written as a large unsigned word, fails here too.
  if (monthIndex >= kCycleMonths || flags > 1 || scenario >= kScenarioCount || difficulty >= kDifficultyCount || seeded > 1 ||
      !MonthInRanges(state.month))
    return std::nullopt;
  state.setup.scenario = static_cast<EconomyScenario>(scenario);
  state.setup.difficulty = static_cast<Difficulty>(difficulty);
  state.monthIndex = static_cast<int>(monthIndex);
  state.cycleEnded = flags == 1;
  return state;
}
