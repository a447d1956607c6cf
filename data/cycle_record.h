// One presidential cycle of the history file: four series of 48 months and
// the number of months played.
#pragma once

#include <array>
#include <cstdint>

inline constexpr int kCycleMonths = 48;
inline constexpr int kCycleSeries = 4;  // rating, real GNP, inflation, unemployment
inline constexpr int kCycleRecordSize = kCycleSeries * kCycleMonths * 6 + 1;  // 1153 bytes on disk

struct CycleRecord {
  std::array<std::array<double, kCycleMonths>, kCycleSeries> series{};
  std::uint8_t monthCount = 0;
};

CycleRecord DecodeCycleRecord(const std::uint8_t* bytes);
