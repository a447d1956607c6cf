/*
 * Loads one layout's slice of the caption records and turns the raw bytes into cell bounds and
 * caption lines. ReadLayoutHeader fills the buffer, DecodeHeaderCell checks one record of it, and
 * SplitCaption breaks up the caption found there. The decoded caption is a view into the record,
 * so the record must outlive the cell.
 */
#include "reports/header_records.h"

#include <algorithm>
#include <span>
#include <string>

#include "platform/files/files.h"

int ReadLayoutHeader(std::string_view prefix, int layout, LayoutHeader& header) {
  header.count = 0;
  DosFile file;
  const std::string name = std::string(prefix) + "Headers.Rep";
  if (const int error = OpenForReading(file, name, kHeaderRecordSize)) return error;
  const std::size_t first = static_cast<std::size_t>(HeaderRanges[static_cast<std::size_t>(layout)]);
  const std::size_t wanted = static_cast<std::size_t>(HeaderRanges[static_cast<std::size_t>(layout) + 1]) - first;
  const std::size_t present = FileSizeInRecords(file);
  // The comparison keeps the unsigned subtraction from wrapping. Layout 1 starts at record 10 and
  // wants 7; a file of 12 records yields 2, one of 9 yields none.
  const std::size_t count = present > first ? std::min(wanted, present - first) : 0;
  if (count > 0) {
    SeekRecord(file, first);
    ReadRecords(file, std::span(header.records[0].data(), header.records.size() * kHeaderRecordSize), count);
  }
  CloseFile(file);
  header.count = static_cast<int>(count);
  return 0;
}

bool DecodeHeaderCell(const HeaderRecord& record, const ReportLayout& layout, HeaderCell& cell) {
  cell = {record[1] >> 4, record[1] & 15, record[2] >> 4, record[2] & 15, {}};
  if (std::max(cell.left, cell.right) >= layout.columnBoundaries) return false;
  if (std::max(cell.top, cell.bottom) >= layout.bandBoundaries) return false;
  // The length byte also counts the two span bytes: 12 means 10 caption characters, while 0 or 1
  // gives an empty caption.
  const int length = std::clamp(record[0] - 2, 0, kMaxCaptionLength);
  cell.caption = {reinterpret_cast<const char*>(record.data() + 3), static_cast<std::size_t>(length)};
  return true;
}

int SplitCaption(std::string_view caption, CaptionLines& lines) {
  int count = 0;
  for (;;) {
    const std::size_t end = caption.find('~');
    lines[static_cast<std::size_t>(count++)] = caption.substr(0, end);  // cut to 16 by the line's capacity
    // Tested after storing, so the eighth line ends the split and any text behind it is dropped.
    if (end == std::string_view::npos || count == kMaxCaptionLines) return count;
    caption.remove_prefix(end + 1);
  }
}
