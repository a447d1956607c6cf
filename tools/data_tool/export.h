// "macrogame-data export": a world's data as CSV files or workbooks.
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "tools/data_tool/csv.h"

enum class ExportFormat { kCsv, kXlsx };

struct ExportRequest {
  std::string world;
  std::optional<int> player;  // the number n of the directory PRSn; all players when empty
  std::string outDir = ".";
  ExportFormat format = ExportFormat::kCsv;
  CsvFormat csv;
};

// Writes the files, naming each on out; errors go to err, one line each.
// 0 when every file was written, 1 when a player's file was missing and its
// tables were left out, 2 when nothing could be exported.
int RunExport(const ExportRequest& request, std::ostream& out, std::ostream& err);
