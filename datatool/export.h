// "macrogame-data export": a world's data as CSV files or workbooks.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "data/registry.h"
#include "datatool/csv.h"
#include "datatool/player_cycles.h"
#include "datatool/workbook.h"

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

struct WorldPlayers {
  std::vector<PlayerRecord> registry;  // as the title screen lists them
  std::vector<PlayerTables> tables;    // of every directory once, or of the one asked for
  bool complete = true;                // every player's files read
};

// The registry and the players' tables of the world EnterWorld entered
// (named world in messages); a player's file that cannot be read is named
// on err. Why nothing could be read, empty when it could.
std::string ReadEnteredWorld(const std::string& world, std::optional<int> player, WorldPlayers& read, std::ostream& err);

// Writes one file into dir and names it on out with its lines; false (with
// the reason on err) when it could not be written.
bool WriteOutput(const std::string& dir, const std::string& name, const std::string& bytes, std::size_t lines,
                 std::ostream& out, std::ostream& err);

// The workbook as dir/name, named on out with the lines of its sheets.
bool WriteWorkbookFile(const std::string& dir, const std::string& name, const Workbook& book, std::ostream& out, std::ostream& err);

// Each sheet's table as dir/NAME.csv (NAME the table's name), its caption
// the first line.
bool WriteCsvSheets(const std::string& dir, const std::vector<Sheet>& sheets, const CsvFormat& format, std::ostream& out, std::ostream& err);
