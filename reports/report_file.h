// "Reports.prz": the player's report file, a plain run of six-byte reals
// with no header. Every month is one record of 93 values, month 0 being
// January of the base year; a trailing incomplete month does not count.
// Reading only; the pages draw the values.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "platform/files/files.h"
#include "reports/report_tables.h"

struct ReportFile {
  DosFile file;
  std::size_t months = 0;  // when it was opened
  std::size_t values = 0;  // when it was last measured
};

// Opens the file with six-byte records and counts its months. Returns the
// DOS error of opening it (0 when it opened).
int OpenReportFile(ReportFile& report, std::string_view name);
void CloseReportFile(ReportFile& report);

// Measures the file again: it may have been cut short since it was opened.
void MeasureReportFile(ReportFile& report);

// The values of report k in month `month` (below report.months), one per
// data column, at 0 .. ReportValueCount(k) - 1. Reading errors are
// ignored: the values past the file's last measured end are 0.
using ReportRow = std::array<double, kMaxReportValues>;
void ReadReportRow(ReportFile& report, std::size_t month, int k, ReportRow& row);
