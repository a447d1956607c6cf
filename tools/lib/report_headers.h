// "Headers.Rep": the captions over the columns of the ten report tables.
// Each record is 51 bytes: a length byte L, then L characters, of which the
// first is the column span (left boundary index in the high four bits,
// right in the low four), the second the band span (top and bottom
// boundary), and the rest the caption, its lines split by "~".
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "tools/lib/report_layouts.h"

inline constexpr int kHeaderRecordSize = 51;
inline constexpr std::array<int, kReportLayouts + 1> kHeaderRanges = {0, 10, 17, 26, 32, 46, 59, 67, 77, 84, 96};
inline constexpr int kHeaderRecords = kHeaderRanges.back();

// The 96 records, layout 0 first, in the order the pages draw them.
std::vector<std::uint8_t> HeaderFile();
