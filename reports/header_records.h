// "Headers.Rep": the captions over the columns of the report tables. Each
// record is 51 bytes: a length byte L, the column span (left boundary index
// in the high four bits, right in the low four), the band span (top and
// bottom), then the caption in characters 3 .. L, its lines split by "~".
// Reading and decoding only; the pages draw the cells.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/short_string.h"
#include "reports/report_tables.h"

inline constexpr int kHeaderRecordSize = 51;
inline constexpr int kMaxCaptionLength = kHeaderRecordSize - 3;  // what a record holds
inline constexpr int kMaxCaptionLines = 8;
inline constexpr int kCaptionLineLength = 16;

using HeaderRecord = std::array<std::uint8_t, kHeaderRecordSize>;

// The records of one layout as far as the file holds them whole: count is
// below the layout's number when the file is shorter.
struct LayoutHeader {
  std::array<HeaderRecord, kMaxLayoutRecords> records{};
  int count = 0;
};

// Reads the records of layout `layout` from prefix + "Headers.Rep" and
// closes the file. Returns the DOS error of opening it (0 when it opened);
// a file too short for some of the records is not an error.
int ReadLayoutHeader(std::string_view prefix, int layout, LayoutHeader& header);

// A record as a cell of its layout: the boundary indices of its sides as
// the record names them (a span may run backwards: the page draws the
// rectangle as it is) and its caption, at most the 48 characters the record
// holds.
struct HeaderCell {
  int left = 0, right = 0, top = 0, bottom = 0;
  std::string_view caption;

  bool SpansColumn(int column) const { return std::min(left, right) <= column && std::max(left, right) > column; }
  int Top() const { return std::min(top, bottom); }
};

// False when the record's spans name a boundary the layout does not have;
// such a record has no cell.
bool DecodeHeaderCell(const HeaderRecord& record, const ReportLayout& layout, HeaderCell& cell);

// The caption's lines as the page shows them: split at every "~" (a trailing
// "~" adds an empty line, an empty caption is one empty line), each cut to
// 16 characters, at most 8 lines. Returns how many.
using CaptionLines = std::array<ShortString<kCaptionLineLength>, kMaxCaptionLines>;
int SplitCaption(std::string_view caption, CaptionLines& lines);
