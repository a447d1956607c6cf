#include "tools/data_tool/export.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "platform/cp866.h"
#include "tools/data_tool/export_tables.h"
#include "platform/host_files.h"
#include "tools/data_tool/output_files.h"
#include "tools/data_tool/world_files.h"

namespace {
// The cycles of a history exported: as many as a kept cycle's two digits
// can number, so that a history of any size is read only this far.
constexpr std::size_t kExportedCycles = 99;

// The players whose tables are written: every directory once, its first
// player's, or only directory n.
std::vector<PlayerRecord> ChosenPlayers(const std::vector<PlayerRecord>& players, std::optional<int> n) {
  std::vector<PlayerRecord> chosen;
  for (const PlayerRecord& p : players) {
    const int dir = p.dirCode % 16;
    const bool taken = std::any_of(chosen.begin(), chosen.end(), [&](const PlayerRecord& c) { return c.dirCode % 16 == dir; });
    if (p.dirCode != 0 && !taken && (!n || *n == dir)) chosen.push_back(p);
  }
  return chosen;
}

// The tables of one player; a file that cannot be read is named on err
// and its tables are left out.
bool AddPlayerTables(const PlayerRecord& player, std::vector<CsvTable>& tables, std::ostream& err) {
  const std::string dir = PlayerPrefix(player);
  const std::string prefix = FileNameOf(PlayerDirName(player).view()) + "-";
  bool complete = true;
  const auto leftOut = [&](const std::string& name) {
    err << "macrogame-data: " << Cp866ToUtf8(name) << " cannot be read; its tables are left out\n";
    complete = false;
  };
  ReportFile report;
  if (OpenReportFile(report, dir + "Reports.prz") != 0) {
    leftOut(dir + "Reports.prz");
  } else {
    for (int k = 0; k < kReportCount; ++k) {
      LayoutHeader header;
      if (ReadLayoutHeader("", LayoutOf(k), header) != 0) {
        leftOut("Headers.Rep");
        break;
      }
      tables.push_back(ReportTable(prefix, k, header, report));
    }
    CloseReportFile(report);
  }
  if (GraphFile graph; ReadGraphFile(dir + "Graphs.prz", graph) == 0) tables.push_back(GraphTable(prefix, graph));
  else leftOut(dir + "Graphs.prz");
  if (const WorldFile history = ReadWorldFile(dir + "PlHis.prz", 0, kExportedCycles * kCycleRecordSize); history.error == 0) {
    const std::vector<CycleRecord> cycles = HistoryCycles(history.bytes);
    tables.push_back(HistoryTable(prefix, cycles));
    tables.push_back(HistorySummaryTable(prefix, cycles));
  } else {
    leftOut(dir + "PlHis.prz");
  }
  return complete;
}
}  // namespace

int RunExport(const ExportRequest& request, std::ostream& out, std::ostream& err) {
  if (!EnterWorld(request.world)) {
    err << "macrogame-data: no world at " << request.world << ": not a directory that can be read\n";
    return 2;
  }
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
  if (request.player && chosen.empty()) {
    err << "macrogame-data: no player of Pl.dat has the directory PRS" << *request.player << "\n";
    return 2;
  }
  std::vector<CsvTable> tables;
  tables.push_back(RegistryTable(players));
  bool complete = true;
  for (const PlayerRecord& player : chosen) complete = AddPlayerTables(player, tables, err) && complete;
  for (const CsvTable& table : tables) {
    const std::string problem = SaveHostFile(request.outDir, table.fileName, CsvText(table, request.encoding));
    const std::string path = (std::filesystem::path(request.outDir) / table.fileName).string();
    if (!problem.empty()) {
      err << "macrogame-data: cannot write " << path << ": " << problem << "\n";
      return 2;
    }
    out << "wrote " << path << " (" << table.rows.size() << " lines)\n";
  }
  return complete ? 0 : 1;
}
