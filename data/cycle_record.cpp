#include "data/cycle_record.h"

#include "data/real48.h"

CycleRecord DecodeCycleRecord(const std::uint8_t* bytes) {
  CycleRecord record;
  for (int s = 0; s < kCycleSeries; ++s)
    for (int k = 0; k < kCycleMonths; ++k) record.series[s][k] = DecodeReal48At(bytes + 288 * s + 6 * k);
  record.monthCount = bytes[kCycleRecordSize - 1];
  return record;
}
