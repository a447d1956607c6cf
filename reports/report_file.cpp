#include "reports/report_file.h"

#include "data/real48.h"

namespace {
constexpr std::size_t kValueSize = 6;
}

int OpenReportFile(ReportFile& report, std::string_view name) {
  report.months = 0;
  if (const int error = OpenForReading(report.file, name, kValueSize)) return error;
  report.months = FileSizeInRecords(report.file) / kMonthValues;
  return 0;
}

void CloseReportFile(ReportFile& report) { CloseFile(report.file); }

void ReadReportRow(ReportFile& report, std::size_t month, int k, ReportRow& row) {
  std::array<std::uint8_t, kValueSize * kMaxReportValues> block{};
  const int count = ReportValueCount(k);
  SeekRecord(report.file, month * kMonthValues + static_cast<std::size_t>(ValueOffsets[static_cast<std::size_t>(k)]));
  ReadRecords(report.file, block, static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) row[static_cast<std::size_t>(i)] = DecodeReal48At(&block[kValueSize * static_cast<std::size_t>(i)]);
}
