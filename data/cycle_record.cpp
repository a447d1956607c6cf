/*
 * Unpacks a history record from disk into doubles and picks a cycle's first and last shown values.
 */
#include "data/cycle_record.h"

#include <algorithm>

#include "data/real48.h"

CycleRecord DecodeCycleRecord(const std::uint8_t* bytes) {
  CycleRecord record;
  // Series lie one after another, six bytes a month: series 1, month 2 starts at byte 288 + 12 =
  // 300.
  for (int s = 0; s < kCycleSeries; ++s)
    for (int k = 0; k < kCycleMonths; ++k)
      record.series[s][k] = DecodeReal48At(bytes + kCycleSeriesBytes * s + 6 * k);
  record.monthCount = bytes[kCycleRecordSize - 1];
  return record;
}

int PlayedMonths(const CycleRecord& cycle) { return std::min<int>(cycle.monthCount, kCycleMonths); }

double StartValue(const CycleRecord& cycle, int series) {
  return cycle.series[static_cast<std::size_t>(series)][PlayedMonths(cycle) >= 2 ? 1 : 0];
}

double EndValue(const CycleRecord& cycle, int series) {
  // With no month played, the max keeps the index at 0 instead of -1.
  return cycle.series[static_cast<std::size_t>(series)][static_cast<std::size_t>(std::max(PlayedMonths(cycle), 1) - 1)];
}
