/*
 * Gathers what is exported of one player and arranges it as plain tables or as workbook sheets.
 * ReadPlayerTables reads the column heads once, then the history, the kept files of each cycle,
 * the current cycle and the model state; a file that cannot be read does not stop the rest. It
 * leaves at least one cycle in the list, the current one last, and SetupOf and ScenarioTable rely
 * on this when they take cycles.back(). AllTables and PlayerSheets work from the finished
 * PlayerTables.
 */
#include "datatool/player_cycles.h"

#include <array>
#include <cstdio>

#include "datatool/cycle_news.h"
#include "datatool/world_files.h"
#include "platform/cp866.h"
#include "reports/report_tables.h"

namespace {
// The cycles of a history exported: as many as a kept cycle's two digits
// can number, so that a history of any size is read only this far.
constexpr std::size_t kExportedCycles = 99;

// "Reports-03.prz" for stem "Reports" and cycle 3.
std::string KeptName(const char* stem, int cycle) {
  // Room for the longer stem, "Reports", with its number and extension; snprintf would cut a
  // longer name instead of writing past the end.
  char name[32];
  std::snprintf(name, sizeof name, "%s-%02d.prz", stem, cycle);
  return name;
}

std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// What the reading of all cycles of one player shares. err is held by reference and must outlive
// the reader.
struct Reader {
  std::string dir;  // "PRS1\"
  std::ostream& err;
  std::optional<std::array<LayoutHeader, kReportCount>> headers;  // none when Headers.Rep cannot be read

  void LeftOut(const std::string& name) const {
    err << "macrogame-data: " << Cp866ToUtf8(name) << " cannot be read; its tables are left out\n";
  }

  // The cycle's tables from its report and graph files; false when neither
  // can be opened, and then nothing is said.
  bool ReadCycle(CycleTables& cycle, const std::string& reports, const std::string& graphs, const std::string& prefix) const {
    ReportFile report;
    const int reportError = OpenReportFile(report, dir + reports);
    // Without the column heads the reports are skipped although their file opened.
    // ReadPlayerTables has named Headers.Rep by then, so nothing more is said, and the cycle still
    // counts as found.
    if (reportError == 0 && headers) {
      for (int k = 0; k < kReportCount; ++k) cycle.reports.push_back(ReportTable(prefix, k, (*headers)[static_cast<std::size_t>(k)], report));
    }
    CloseReportFile(report);
    GraphFile graph;
    const int graphError = ReadGraphFile(dir + graphs, graph);
    if (graphError == 0) {
      cycle.graphs = GraphTable(prefix, graph);
      cycle.graphFile = graph;
    }
    // When both fail the caller decides: a kept cycle is passed over in silence, while for the
    // current one ReadPlayerTables names both files.
    if (reportError != 0 && graphError != 0) return false;
    if (reportError != 0) LeftOut(dir + reports);
    if (graphError != 0) LeftOut(dir + graphs);
    return true;
  }
};
}  // namespace

PlayerTables ReadPlayerTables(const PlayerRecord& player, std::ostream& err) {
  PlayerTables tables;
  Reader reader{PlayerPrefix(player), err, std::nullopt};
  tables.name = std::string(player.name.view());
  tables.directory = std::string(PlayerDirName(player).view());
  tables.prefix = PlayerFilePrefix(player);
  std::array<LayoutHeader, kReportCount> headers;
  bool headersRead = true;
  // The first failure ends the loop: the heads are used for all reports or for none.
  for (int k = 0; k < kReportCount && headersRead; ++k) headersRead = ReadLayoutHeader("", LayoutOf(k), headers[static_cast<std::size_t>(k)]) == 0;
  if (headersRead) reader.headers = headers;
  else reader.LeftOut("Headers.Rep");

  // At most 99 records are read, but size is that of the whole file, and the current cycle's
  // number is worked out from it.
  const WorldFile history = ReadWorldFile(reader.dir + "PlHis.prz", 0, kExportedCycles * kCycleRecordSize);
  tables.historyRead = history.error == 0;
  if (tables.historyRead) tables.history = HistoryCycles(history.bytes);
  else reader.LeftOut(reader.dir + "PlHis.prz");
  // The current cycle is the history's last record; once it has ended its
  // files are kept too, and the kept ones stand for it.
  const int current = static_cast<int>(std::max<std::uint64_t>(history.size / kCycleRecordSize, 1));
  // With 120 records the kept files of cycles 1 to 99 are tried here, and cycle 120 comes from the
  // files without a number below.
  for (int n = 1; n <= std::min<int>(current, kExportedCycles); ++n) {
    CycleTables cycle{n, n == current, {}, std::nullopt, std::nullopt};
    const std::string prefix = tables.prefix + "-cycle-" + TwoDigits(n) + "-";
    if (reader.ReadCycle(cycle, KeptName("Reports", n), KeptName("Graphs", n), prefix)) tables.cycles.push_back(std::move(cycle));
  }
  // These files are read only when no kept ones stood for the current cycle. The cycle is added
  // even when neither opens, so that the list is not empty.
  if (tables.cycles.empty() || tables.cycles.back().number != current) {
    CycleTables cycle{current, true, {}, std::nullopt, std::nullopt};
    if (!reader.ReadCycle(cycle, "Reports.prz", "Graphs.prz", tables.prefix + "-cycle-" + TwoDigits(current) + "-")) {
      reader.LeftOut(reader.dir + "Reports.prz");
      reader.LeftOut(reader.dir + "Graphs.prz");
    }
    tables.cycles.push_back(std::move(cycle));
  }
  tables.model = ReadModelState(reader.dir);
  const CycleTables& last = tables.cycles.back();
  // Of the cycles only the last one counts: an older one with a missing file leaves the player
  // complete, and so does a missing model state.
  tables.complete = headersRead && tables.historyRead && !last.reports.empty() && last.graphs.has_value();
  return tables;
}

std::vector<Table> AllTables(const PlayerTables& player) {
  std::vector<Table> tables;
  for (const CycleTables& cycle : player.cycles) {
    tables.insert(tables.end(), cycle.reports.begin(), cycle.reports.end());
    if (cycle.graphs) tables.push_back(*cycle.graphs);
  }
  // A history that was not read gives no tables at all, while one without a whole record gives
  // tables with a head and no rows.
  if (player.historyRead) {
    tables.push_back(HistoryTable(player.prefix + "-", player.history));
    tables.push_back(HistorySummaryTable(player.prefix + "-", player.history));
  }
  tables.push_back(ScenarioTable(player));
  return tables;
}

// The model state describes the current cycle only, so another number gives null. The pointer
// leads into player and must not outlive it.
const CycleSetup* SetupOf(const PlayerTables& player, int number) {
  return player.model && number == player.cycles.back().number ? &player.model->setup : nullptr;
}

Table ScenarioTable(const PlayerTables& player) {
  Table table{player.prefix + "-scenario", Utf8ToCp866("Сценарий и новости"), 1, {}, {}};
  // The size is taken before the caption is added, so it is the new caption's column: 0 for the
  // first, 3 for the last.
  for (const char* caption : {"Цикл", "Сценарий", "Месяц", "Новости"})
    table.header.push_back({Utf8ToCp866(caption), static_cast<int>(table.header.size()), static_cast<int>(table.header.size()) + 1, 0, 1});
  // The cycles of the history read (at most the 99 exported), and the
  // current one after them.
  std::vector<int> numbers;
  for (const NumberedCycle& cycle : player.history) numbers.push_back(cycle.number);
  const int current = player.cycles.back().number;
  // The current cycle is missing from the numbers when the history was not read, or when it is
  // longer than the 99 records read.
  if (numbers.empty() || numbers.back() != current) numbers.push_back(current);
  for (const int n : numbers) {
    const CycleSetup* setup = SetupOf(player, n);
    table.rows.push_back({Number{static_cast<double>(n), 0}, setup ? ScenarioCell(*setup) : std::string(), std::string(), std::string()});
  }
  // The month of monthIndex is included: 13 looks at months 0 to 13, the last labelled "1994-02".
  // Months with an empty news text get no row.
  for (int m = 0; player.model && m <= player.model->monthIndex; ++m)
    if (std::string news = MonthNewsCell(*player.model, m); !news.empty())
      table.rows.push_back({Number{static_cast<double>(current), 0}, std::string(), MonthLabel(m), std::move(news)});
  return table;
}

// The player's name and directory are in code page 866 already; only the literals and the world's
// name are converted.
std::string PlayerCaption(const PlayerTables& player, const std::string& world) {
  return Utf8ToCp866("Президент ") + player.name + " (" + player.directory + Utf8ToCp866("), мир ") + Utf8ToCp866(world);
}

std::vector<Sheet> PlayerSheets(const PlayerTables& player) {
  std::vector<Sheet> sheets;
  for (const CycleTables& cycle : player.cycles) {
    // The same titles come back in each cycle, so those of a kept cycle are marked, "2. " for
    // cycle 2. The table inside keeps its own title.
    const std::string mark = cycle.current ? "" : std::to_string(cycle.number) + ". ";
    for (const Table& report : cycle.reports) sheets.push_back({mark + report.title, report, SheetCharts::kNone, ""});
    if (cycle.graphs) sheets.push_back({mark + cycle.graphs->title, *cycle.graphs, SheetCharts::kIndicators, ""});
  }
  // The workbook gets the charts' table, one line per month, where AllTables gives one line per
  // cycle and month.
  if (player.historyRead) {
    const Table summary = HistorySummaryTable(player.prefix + "-", player.history);
    const Table charts = HistoryChartTable(player.prefix + "-", player.history);
    sheets.push_back({summary.title, summary, SheetCharts::kNone, ""});
    sheets.push_back({charts.title, charts, SheetCharts::kHistory, ""});
  }
  const Table scenario = ScenarioTable(player);
  sheets.push_back({scenario.title, scenario, SheetCharts::kNone, ""});
  return sheets;
}
