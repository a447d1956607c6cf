// One presidential cycle of the history file: four series of 48 months and
// the number of months played.
#pragma once

#include <array>
#include <cstdint>

inline constexpr int kCycleMonths = 48;
inline constexpr int kCycleSeries = 4;  // rating, real GNP, inflation, unemployment
inline constexpr int kCycleSeriesBytes = kCycleMonths * 6;
inline constexpr int kCycleRecordSize = kCycleSeries * kCycleSeriesBytes + 1;  // 1153 bytes on disk

struct CycleRecord {
  std::array<std::array<double, kCycleMonths>, kCycleSeries> series{};
  std::uint8_t monthCount = 0;  // as the file holds it; see PlayedMonths
};

CycleRecord DecodeCycleRecord(const std::uint8_t* bytes);

// The months that hold values: monthCount, but never more than the 48
// slots of a series.
int PlayedMonths(const CycleRecord& cycle);

// The values the history shows for a cycle of at least one month: its end
// is the last played month; its start is the second slot (the first month
// the President decided), or the only one of a one-month cycle.
double StartValue(const CycleRecord& cycle, int series);
double EndValue(const CycleRecord& cycle, int series);
