/*
 * Fetches one report's values for one month from a headerless run of six-byte reals, bounding each
 * read by the latest value count so that a shortened file yields zeros.
 */
#include "reports/report_file.h"

#include <algorithm>

#include "data/real48.h"

namespace {
constexpr std::size_t kValueSize = 6;
}

int OpenReportFile(ReportFile& report, std::string_view name) {
  report.months = report.values = 0;
  if (const int error = OpenForReading(report.file, name, kValueSize)) return error;
  MeasureReportFile(report);
  report.months = report.values / kMonthValues;
  return 0;
}

void CloseReportFile(ReportFile& report) { CloseFile(report.file); }

void MeasureReportFile(ReportFile& report) { report.values = FileSizeInRecords(report.file); }

void ReadReportRow(ReportFile& report, std::size_t month, int k, ReportRow& row) {
  std::array<std::uint8_t, kValueSize * kMaxReportValues> block{};
  const int count = ReportValueCount(k);
  const std::size_t first = month * kMonthValues + static_cast<std::size_t>(ValueOffsets[static_cast<std::size_t>(k)]);
  // Report 1 in month 2 starts at value 2 * 93 + 9 = 195. With 198 values in the file, 3 of its 6
  // are read and the zeroed block supplies the rest. The comparison also keeps the unsigned
  // difference from wrapping.
  const std::size_t held = report.values > first ? std::min(static_cast<std::size_t>(count), report.values - first) : 0;
  if (held > 0) {
    SeekRecord(report.file, first);
    ReadRecords(report.file, block, held);
  }
  for (int i = 0; i < count; ++i) row[static_cast<std::size_t>(i)] = DecodeReal48At(&block[kValueSize * static_cast<std::size_t>(i)]);
}
