/*
 * Exports a world in two stages: the chosen players' tables are all gathered in memory, and only
 * then is anything written. RunExport enters the world, prepares the output directory and reads
 * the registry, ending with 2 at the first step that fails. ChosenPlayers decides whose tables are
 * read, and WriteFiles sends them through WriteOutput as CSV files or workbooks. Missing player
 * files do not stop the run but turn its final 0 into 1.
 */
#include "tools/data_tool/export.h"

#include <algorithm>
#include <vector>

#include "platform/host_files.h"
#include "tools/data_tool/export_tables.h"
#include "tools/data_tool/output_files.h"
#include "tools/data_tool/player_cycles.h"
#include "tools/data_tool/workbook.h"
#include "tools/data_tool/world_files.h"

namespace {
// The players whose tables are written: every directory once, its first
// player's, or only directory n.
std::vector<PlayerRecord> ChosenPlayers(const std::vector<PlayerRecord>& players, std::optional<int> n) {
  std::vector<PlayerRecord> chosen;
  for (const PlayerRecord& p : players) {
    // The low four bits of the code are the directory number. Codes 1 and 33 both give 1, so of
    // two such players only the first in the registry is kept.
    const int dir = p.dirCode % 16;
    const bool taken = std::any_of(chosen.begin(), chosen.end(), [&](const PlayerRecord& c) { return c.dirCode % 16 == dir; });
    // A code of 0 means no directory at all, but 16 passes this test and stands for directory 0.
    if (p.dirCode != 0 && !taken && (!n || *n == dir)) chosen.push_back(p);
  }
  return chosen;
}

// Writes one file and names it on out; false (with the reason on err) when
// it could not be written.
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

bool WriteCsvFiles(const ExportRequest& request, const std::vector<Table>& tables, std::ostream& out, std::ostream& err) {
  // all_of stops at the first failure: later tables are not tried, and files already written stay.
  return std::all_of(tables.begin(), tables.end(), [&](const Table& table) {
    return WriteOutput(request.outDir, table.name + ".csv", CsvText(table, request.csv), table.rows.size(), out, err);
  });
}

bool WriteWorkbookFile(const ExportRequest& request, const PlayerTables& player, std::ostream& out, std::ostream& err) {
  std::size_t lines = 0;
  std::string bytes;
  const std::vector<Sheet> sheets = PlayerSheets(player);
  for (const Sheet& sheet : sheets) lines += sheet.table.rows.size();
  if (const std::string problem = WorkbookBytes(sheets, request.outDir, bytes); !problem.empty()) {
    err << "macrogame-data: cannot make the workbook of " << player.prefix << ": " << problem << "\n";
    return false;
  }
  return WriteOutput(request.outDir, player.prefix + ".xlsx", bytes, lines, out, err);
}

// The registry and every player's tables as CSV files, or a workbook per
// player; false at the first file that cannot be written.
bool WriteFiles(const ExportRequest& request, const std::vector<PlayerRecord>& players,
                const std::vector<PlayerTables>& tables, std::ostream& out, std::ostream& err) {
  // Workbooks come without the registry. The CSV branch writes it first, with all players even
  // when a single one was asked for.
  if (request.format == ExportFormat::kXlsx)
    return std::all_of(tables.begin(), tables.end(), [&](const PlayerTables& p) { return WriteWorkbookFile(request, p, out, err); });
  return WriteCsvFiles(request, {RegistryTable(players)}, out, err) &&
         std::all_of(tables.begin(), tables.end(), [&](const PlayerTables& p) { return WriteCsvFiles(request, AllTables(p), out, err); });
}
}  // namespace

int RunExport(const ExportRequest& request, std::ostream& out, std::ostream& err) {
  if (!EnterWorld(request.world)) {
    err << "macrogame-data: no world at " << request.world << ": not a directory that can be read\n";
    return 2;
  }
  // Done before any player's files are read, so that an unusable output directory ends the run
  // early.
  if (const std::string problem = PrepareOutputDirectory(request.outDir, request.world); !problem.empty()) {
    err << "macrogame-data: cannot write into " << request.outDir << ": " << problem << "\n";
    return 2;
  }
  const WorldFile registryFile = ReadWorldFile("Pl.dat", 0, kMaxPlayers * kPlayerRecordSize);
  if (registryFile.error != 0) {
    err << "macrogame-data: the world " << request.world << " has no player registry Pl.dat\n";
    return 2;
  }
  const std::vector<PlayerRecord> players = LoadWorldRegistry(registryFile);
  const std::vector<PlayerRecord> chosen = ChosenPlayers(players, request.player);
  // Only a request for one player fails when nobody matches. Without it an empty choice goes on,
  // and a CSV export then writes the registry alone.
  if (request.player && chosen.empty()) {
    err << "macrogame-data: no player of Pl.dat has the directory PRS" << *request.player << "\n";
    return 2;
  }
  bool complete = true;
  std::vector<PlayerTables> tables;
  for (const PlayerRecord& player : chosen) {
    tables.push_back(ReadPlayerTables(player, err));
    // Once false, this stays false, whatever the later players' tables are like.
    complete = complete && tables.back().complete;
  }
  // A failed write outranks incomplete tables: the exit code is then 2, not 1.
  if (!WriteFiles(request, players, tables, out, err)) return 2;
  return complete ? 0 : 1;
}
