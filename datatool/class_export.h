// "macrogame-data class": the results of many students, each from his
// world's directory or the zip the page saved, in one workbook (or as CSV
// files): a row per player and cycle, a chart of the ratings, and a sheet
// per player with his decisions and results month by month.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "datatool/export.h"

struct ClassRequest {
  std::vector<std::string> worlds;  // directories and zip files
  std::string outDir = ".";
  ExportFormat format = ExportFormat::kXlsx;
  CsvFormat csv;
};

// Writes the files, naming each on out; errors go to err, one line each.
// 0 when every world and player was read and written, 1 when a world or a
// player's file could not be read and was left out, 2 when nothing could
// be written.
int RunClass(const ClassRequest& request, std::ostream& out, std::ostream& err);
