/*
 * Exports one world's registry and players' tables as CSV files or workbooks. RunExport enters the
 * world, prepares the output directory, has ReadEnteredWorld load the tables into memory and then
 * lets WriteFiles save them. World files are read by name within the world entered last, so
 * entering must come first. Functions that can fail in more than one way return a problem's text,
 * empty for success, while the writers report to err themselves and return false.
 */
#include "datatool/export.h"

#include <algorithm>
#include <vector>

#include "datatool/class_world.h"
#include "datatool/export_tables.h"
#include "datatool/output_files.h"
#include "datatool/player_cycles.h"
#include "datatool/workbook.h"
#include "datatool/world_files.h"
#include "platform/cp866.h"
#include "platform/files/files.h"

namespace {
// The players whose tables are written: every directory once, its first
// player's, or only directory n.
std::vector<PlayerRecord> ChosenPlayers(const std::vector<PlayerRecord>& players, std::optional<int> n) {
  // Directory codes count modulo 16: codes 1 and 17 both mean directory 1, and the record that
  // comes first in the registry gets it. Code 0 means no directory and is skipped, while 16 gives
  // directory 0.
  std::vector<PlayerRecord> chosen;
  for (const PlayerRecord& p : players) {
    const int dir = p.dirCode % 16;
    const bool taken = std::any_of(chosen.begin(), chosen.end(), [&](const PlayerRecord& c) { return c.dirCode % 16 == dir; });
    if (p.dirCode != 0 && !taken && (!n || *n == dir)) chosen.push_back(p);
  }
  return chosen;
}
}  // namespace

// lines is only for the message and counts the tables' rows: a CSV file of 12 rows under a caption
// is reported as 12 lines, though the caption and the column heads stand above them.
bool WriteOutput(const std::string& dir, const std::string& name, const std::string& bytes, std::size_t lines,
                 std::ostream& out, std::ostream& err) {
  const std::string path = dir + "/" + name;
  if (const std::string problem = SaveHostFile(dir, name, bytes); !problem.empty()) {
    err << "macrogame-data: cannot write " << path << ": " << problem << "\n";
    return false;
  }
  out << "wrote " << path << " (" << lines << " lines)\n";
  return true;
}

namespace {

}  // namespace

bool WriteCsvSheets(const std::string& dir, const std::vector<Sheet>& sheets, const CsvFormat& format, std::ostream& out, std::ostream& err) {
  // all_of stops at the first sheet that fails; the files saved before it stay.
  return std::all_of(sheets.begin(), sheets.end(), [&](const Sheet& sheet) {
    // The file is named by table.name; table.title serves as the sheet's name in a workbook.
    return WriteOutput(dir, sheet.table.name + ".csv", CsvText(sheet.table, format, sheet.caption), sheet.table.rows.size(), out, err);
  });
}

namespace {
// Tables as sheets under one caption.
std::vector<Sheet> Captioned(const std::vector<Table>& tables, const std::string& caption) {
  std::vector<Sheet> sheets;
  for (const Table& table : tables) sheets.push_back({.name = table.title, .table = table, .charts = SheetCharts::kNone, .caption = caption});
  return sheets;
}

}  // namespace

bool WriteWorkbookFile(const std::string& dir, const std::string& name, const Workbook& book, std::ostream& out, std::ostream& err) {
  std::size_t lines = 0;
  std::string bytes;
  for (const Sheet& sheet : book.sheets) lines += sheet.table.rows.size();
  // The workbook is built in memory first, so a failure here leaves no file under its name.
  if (const std::string problem = WorkbookBytes(book, dir, bytes); !problem.empty()) {
    err << "macrogame-data: cannot make the workbook " << name << ": " << problem << "\n";
    return false;
  }
  return WriteOutput(dir, name, bytes, lines, out, err);
}

namespace {
// The player's workbook: every sheet headed by whose it is.
Workbook PlayerWorkbook(const PlayerTables& player, const std::string& world) {
  Workbook book{PlayerCaption(player, world), player.name, PlayerSheets(player)};
  for (Sheet& sheet : book.sheets) sheet.caption = book.title;
  return book;
}

Workbook RegistryWorkbook(const std::vector<PlayerRecord>& players, const std::string& world) {
  // Captions are held in code page 866 like the tables' texts, so the world's name is converted as
  // well.
  const std::string title = Utf8ToCp866("Игроки мира ") + Utf8ToCp866(world);
  Table table = RegistryTable(players);
  // Changes the sheet's name only; the CSV file keeps table.name. Both formats take the registry
  // from this function.
  table.title = Utf8ToCp866("Игроки");
  return {title, "", Captioned({table}, title)};
}

// The registry and every player's tables as CSV files, or a workbook per
// player; false at the first file that cannot be written.
bool WriteFiles(const ExportRequest& request, const std::vector<PlayerRecord>& players,
                const std::vector<PlayerTables>& tables, std::ostream& out, std::ostream& err) {
  const std::string world = WorldName(request.world);
  // The registry is written first, and && keeps the players' files from being started once it has
  // failed.
  if (request.format == ExportFormat::kXlsx)
    return WriteWorkbookFile(request.outDir, "registry.xlsx", RegistryWorkbook(players, world), out, err) &&
           std::all_of(tables.begin(), tables.end(), [&](const PlayerTables& p) {
             return WriteWorkbookFile(request.outDir, p.prefix + ".xlsx", PlayerWorkbook(p, world), out, err);
           });
  return WriteCsvSheets(request.outDir, RegistryWorkbook(players, world).sheets, request.csv, out, err) &&
         std::all_of(tables.begin(), tables.end(), [&](const PlayerTables& p) {
           return WriteCsvSheets(request.outDir, Captioned(AllTables(p), PlayerCaption(p, world)), request.csv, out, err);
         });
}
}  // namespace

// Needs a world already entered; world itself is used just for the message. Tables are appended
// and complete can only turn false here, so the caller passes a fresh WorldPlayers.
std::string ReadEnteredWorld(const std::string& world, std::optional<int> player, WorldPlayers& read, std::ostream& err) {
  const WorldFile registryFile = ReadWorldFile("Pl.dat", 0, kMaxPlayers * kPlayerRecordSize);
  if (registryFile.error != 0) return "the world " + world + " has no player registry Pl.dat";
  read.registry = LoadWorldRegistry(registryFile);
  const std::vector<PlayerRecord> chosen = ChosenPlayers(read.registry, player);
  // Without a chosen directory an empty list is no error: the registry is still written, alone.
  if (player && chosen.empty()) return "no player of Pl.dat has the directory PRS" + std::to_string(*player);
  for (const PlayerRecord& p : chosen) {
    read.tables.push_back(ReadPlayerTables(p, err));
    // A player with a file missing is kept with what could be read, and the export ends with 1.
    read.complete = read.complete && read.tables.back().complete;
  }
  return {};
}

int RunExport(const ExportRequest& request, std::ostream& out, std::ostream& err) {
  // Comes before the output directory is prepared, so a mistyped world does not leave a new
  // directory behind.
  if (!EnterWorld(request.world)) {
    err << "macrogame-data: no world at " << request.world << ": not a directory that can be read\n";
    return 2;
  }
  if (const std::string problem = PrepareOutputDirectory(request.outDir, request.world); !problem.empty()) {
    err << "macrogame-data: cannot write into " << request.outDir << ": " << problem << "\n";
    return 2;
  }
  WorldPlayers read;
  if (const std::string problem = ReadEnteredWorld(request.world, request.player, read, err); !problem.empty()) {
    err << "macrogame-data: " << problem << "\n";
    return 2;
  }
  // A failed write gives 2 even when a player's file was missing too.
  if (!WriteFiles(request, read.registry, read.tables, out, err)) return 2;
  return read.complete ? 0 : 1;
}
