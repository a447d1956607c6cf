/*
 * Lays out model months as the bytes of the player's files. Phase, report and graph records grow
 * by appending one six-byte real after another through AppendReals. A cycle record is a block of
 * fixed size instead, in which each month is written into its own slots, and a registry record is
 * a copy of the structure's memory.
 */
#include "model/player_files.h"

#include <algorithm>
#include <cstring>

#include "data/game_state.h"
#include "model/month_records.h"
#include "model/real48_encoder.h"

static_assert(kReportRecordBytes == 6 * kMonthValues);
static_assert(kGraphRecordBytes == 6 * kGraphValues);

void AppendReals(Bytes& out, std::span<const double> values) {
  for (const double value : values) {
    const Real48 real = EncodeReal48(value);
    out.insert(out.end(), real.begin(), real.end());
  }
}

Bytes PhaseFileBytes(const EconomyMonth& month, int monthIndex, int cycleNumber) {
  Bytes file;
  AppendReals(file, PhaseValues(month));
  // The tail: the month index of the phase, the cycle and its months played.
  const PhaseTail tail = {static_cast<double>(monthIndex), static_cast<double>(cycleNumber),
                          static_cast<double>(monthIndex + 1)};
  // Has to follow the phase values directly, as RebuildFromPhase looks for the month index right
  // after them. Month index 5 gives 5, the cycle number and 6.
  AppendReals(file, tail);
  return file;
}

Bytes ReportRecordBytes(const EconomyMonth& month) {
  Bytes record;
  AppendReals(record, ReportValues(month));
  return record;
}

Bytes GraphRecordBytes(const EconomyMonth& month) {
  Bytes record;
  AppendReals(record, GraphValues(month));
  return record;
}

void PutHistoryMonth(std::span<std::uint8_t, kCycleRecordSize> record, int k, const EconomyMonth& month) {
  const auto values = HistoryValues(month);
  for (int s = 0; s < kCycleSeries; ++s) {
    const Real48 real = EncodeReal48(values[static_cast<std::size_t>(s)]);
    // The months of one series lie side by side: month 2 of series 1 starts at kCycleSeriesBytes +
    // 12.
    std::copy(real.begin(), real.end(), record.begin() + kCycleSeriesBytes * s + 6 * k);
  }
  // The count is set, not raised, so rewriting an earlier month also lowers it.
  record[kCycleRecordSize - 1] = static_cast<std::uint8_t>(k + 1);
}

Bytes CycleRecordBytes(std::span<const EconomyMonth> months) {
  Bytes record(kCycleRecordSize, 0);
  // Months beyond kCycleMonths are left out; with no months the record stays all zero, its count
  // included.
  for (std::size_t k = 0; k < std::min<std::size_t>(months.size(), kCycleMonths); ++k)
    PutHistoryMonth(std::span<std::uint8_t, kCycleRecordSize>(record), static_cast<int>(k), months[k]);
  return record;
}

Bytes PlayerRecordBytes(const PlayerRecord& player) {
  Bytes bytes(kPlayerRecordSize);
  // The bytes follow the field order and padding of PlayerRecord, so a change to the structure
  // changes the file.
  std::memcpy(bytes.data(), &player, kPlayerRecordSize);
  return bytes;
}
