// The twelve reports as constant data: their titles, where each report's
// values lie in a month's record, which header records of "Headers.Rep"
// belong to which layout, and the ten table layouts the pages are drawn on.
// Report 0 is the decision history, reports 1 to 11 the national accounts.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/cp866.h"

inline constexpr int kReportCount = 12;
inline constexpr int kLayoutCount = 10;

// Report k shows values ValueOffsets[k] .. ValueOffsets[k + 1] - 1 of every
// month's record of 93 values.
inline constexpr std::array<int, kReportCount + 1> ValueOffsets = {0, 9, 15, 21, 29, 37, 42, 53, 64, 71, 78, 84, 93};
inline constexpr int kMonthValues = ValueOffsets.back();
inline constexpr int kMaxReportValues = 11;

constexpr int ReportValueCount(int k) { return ValueOffsets[k + 1] - ValueOffsets[k]; }

// Entries 1 to 11 are the captions of the report list too, 29 bytes apart.
inline constexpr std::array<ShortString<28>, kReportCount> ReportTitles = {{
    "История решений"_cp,
    "ВНП по расходам"_cp,
    "Реальный ВНП по расходам"_cp,
    "ВНП по доходам"_cp,
    "Реальный ВНП по доходам"_cp,
    "ЧНП и национальный доход"_cp,
    "Личные доходы и расходы"_cp,
    "Государственный бюджет"_cp,
    "Прибыль корпораций"_cp,
    "Активы и пассивы корпораций"_cp,
    "Прибыль банков"_cp,
    "Активы и пассивы банков"_cp,
}};

// Reports 1 and 2 share layout 1, reports 3 and 4 layout 2; reports 5 to 11
// use layouts 3 to 9.
constexpr int LayoutOf(int k) { return k - std::min(k / 2, 2); }

// The header records of layout l are records HeaderRanges[l] ..
// HeaderRanges[l + 1] - 1 of "Headers.Rep".
inline constexpr std::array<int, kLayoutCount + 1> HeaderRanges = {0, 10, 17, 26, 32, 46, 59, 67, 77, 84, 96};
inline constexpr int kHeaderRecordCount = HeaderRanges.back();
inline constexpr int kMaxLayoutRecords = 14;

inline constexpr int kMaxColumnBoundaries = 13;
inline constexpr int kMaxBandBoundaries = 5;

struct HeaderLine {  // a horizontal line at band boundary y from column boundary from to to
  std::uint8_t y = 0, from = 0, to = 0;
};

// A table of n columns between the boundaries X0 < ... < Xn (column 0 holds
// the years and months, columns 1 to n - 1 the values) and t bands between
// Y0 < ... < Yt: the header from Y0 to Yt-1, the month lines below. Inner
// vertical line s starts at band boundary lineStart[s] and runs down to Yt;
// the extra horizontal lines split header cells.
struct ReportLayout {
  std::uint8_t columnBoundaries = 0;  // n + 1
  std::array<std::int16_t, kMaxColumnBoundaries> x{};
  std::uint8_t bandBoundaries = 0;  // t + 1
  std::array<std::int16_t, kMaxBandBoundaries> y{};
  std::array<std::uint8_t, kMaxColumnBoundaries> lineStart{};
  std::uint8_t extraLines = 0;
  std::array<HeaderLine, 2> extra{};
  std::array<std::uint8_t, kMaxColumnBoundaries - 2> decimals{};  // of data column c at c - 1

  constexpr int Columns() const { return columnBoundaries - 1; }
  constexpr std::int16_t Left() const { return x[0]; }
  constexpr std::int16_t Right() const { return x[static_cast<std::size_t>(columnBoundaries - 1)]; }
  constexpr std::int16_t Top() const { return y[0]; }
  constexpr std::int16_t Bottom() const { return y[static_cast<std::size_t>(bandBoundaries - 1)]; }
  constexpr std::int16_t HeaderBottom() const { return y[static_cast<std::size_t>(bandBoundaries - 2)]; }
};

inline constexpr std::array<ReportLayout, kLayoutCount> ReportLayouts = {{
    {.columnBoundaries = 11,
     .x = {5, 50, 112, 174, 236, 295, 365, 435, 503, 571, 635},
     .bandBoundaries = 3,
     .y = {25, 70, 325},
     .lineStart = {},
     .extraLines = 0,
     .extra = {},
     .decimals = {2, 2, 2, 2, 2, 2, 2, 2, 2}},
    {.columnBoundaries = 8,
     .x = {50, 110, 190, 270, 350, 430, 510, 590},
     .bandBoundaries = 3,
     .y = {32, 73, 325},
     .lineStart = {},
     .extraLines = 0,
     .extra = {},
     .decimals = {1, 1, 1, 1, 1, 2}},
    {.columnBoundaries = 10,
     .x = {5, 55, 135, 205, 270, 335, 400, 480, 555, 635},
     .bandBoundaries = 3,
     .y = {32, 73, 325},
     .lineStart = {},
     .extraLines = 0,
     .extra = {},
     .decimals = {1, 1, 1, 1, 1, 1, 1, 1}},
    {.columnBoundaries = 7,
     .x = {70, 140, 230, 310, 400, 480, 570},
     .bandBoundaries = 3,
     .y = {32, 73, 325},
     .lineStart = {},
     .extraLines = 0,
     .extra = {},
     .decimals = {1, 1, 1, 1, 1}},
    {.columnBoundaries = 13,
     .x = {2, 37, 97, 147, 204, 264, 316, 376, 434, 492, 549, 595, 637},
     .bandBoundaries = 5,
     .y = {30, 41, 56, 75, 325},
     .lineStart = {0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 0, 2},
     .extraLines = 2,
     .extra = {{{.y = 1, .from = 1, .to = 6}, {.y = 2, .from = 10, .to = 12}}},
     .decimals = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    {.columnBoundaries = 13,
     .x = {2, 37, 95, 143, 198, 258, 308, 364, 422, 480, 539, 592, 637},
     .bandBoundaries = 4,
     .y = {30, 55, 73, 325},
     .lineStart = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1},
     .extraLines = 1,
     .extra = {{{.y = 1, .from = 10, .to = 12}}},
     .decimals = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    {.columnBoundaries = 9,
     .x = {20, 65, 145, 219, 300, 380, 460, 540, 620},
     .bandBoundaries = 3,
     .y = {32, 73, 325},
     .lineStart = {},
     .extraLines = 0,
     .extra = {},
     .decimals = {1, 1, 1, 1, 1, 1, 1}},
    {.columnBoundaries = 9,
     .x = {15, 60, 145, 225, 305, 385, 465, 545, 625},
     .bandBoundaries = 4,
     .y = {30, 41, 75, 325},
     .lineStart = {0, 0, 1, 1, 1, 0, 1, 1},
     .extraLines = 1,
     .extra = {{{.y = 1, .from = 1, .to = 8}}},
     .decimals = {1, 1, 1, 1, 1, 1, 1}},
    {.columnBoundaries = 8,
     .x = {50, 110, 190, 270, 350, 430, 510, 590},
     .bandBoundaries = 3,
     .y = {32, 73, 325},
     .lineStart = {},
     .extraLines = 0,
     .extra = {},
     .decimals = {1, 1, 1, 1, 1, 1}},
    {.columnBoundaries = 11,
     .x = {10, 55, 120, 180, 240, 300, 360, 425, 495, 570, 630},
     .bandBoundaries = 4,
     .y = {30, 41, 75, 325},
     .lineStart = {0, 0, 1, 1, 1, 1, 0, 1, 1, 1},
     .extraLines = 1,
     .extra = {{{.y = 1, .from = 1, .to = 10}}},
     .decimals = {0, 1, 0, 0, 0, 0, 0, 0, 0}},
}};

// Every report has as many data columns as values.
static_assert([] {
  for (int k = 0; k < kReportCount; ++k)
    if (ReportLayouts[static_cast<std::size_t>(LayoutOf(k))].Columns() - 1 != ReportValueCount(k)) return false;
  return true;
}());
