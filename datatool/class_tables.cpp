/*
 * Builds the two kinds of class table by joining, on the cycle's number, what a player's history,
 * reports and graphs hold. ClassTable walks the history and gets each cycle's outcome from
 * OutcomeCells, while StudentTable walks the player's cycles and lays the sources side by side for
 * each month. Cells belong to captions by position alone, so a caption and its cell have to be
 * moved together. A source that is absent leaves cells blank or the row short.
 */
#include "datatool/class_tables.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "datatool/cycle_news.h"
#include "datatool/real48_text.h"
#include "graphs/graph_indicators.h"
#include "model/game_step.h"
#include "platform/cp866.h"
#include "reports/report_tables.h"
#include "start/history_table.h"

namespace {
// Indicator numbers, which At turns into positions in a graph file. The series constants below are
// different: they index a CycleRecord's series directly.
constexpr int kDeficitIndicator = 18, kDebtIndicator = 20, kGnpIndicator = 21;  // the nominal GNP is a pair's first
constexpr int kRatingSeries = 0, kInflationSeries = 2, kUnemploymentSeries = 3;
constexpr int kYearMonths = 12;
constexpr int kPercentDecimals = 2;

// Values worked out here, not read: held to the six-byte real nearest, so
// that they are written with as many digits as the files' values.
Cell Computed(double value, int decimals) { return Number{NearestReal48(value), decimals}; }

Cell Whole(int value) { return Number{static_cast<double>(value), 0}; }

// Checks no range: callers keep month from 0 to below graph.months.
double At(const GraphFile& graph, int indicator, int month) {
  return graph.series[static_cast<std::size_t>(Indicator(indicator).position)][static_cast<std::size_t>(month)];
}

// The deficit of the last twelve months of the graphs (fewer when fewer
// were played) and the debt at the last, in percent of those months' GNP
// counted for a year; none without a GNP.
struct YearEnd {
  double deficit = 0, debt = 0;
};
std::optional<YearEnd> YearEndOf(const GraphFile& graph) {
  // Without months the average below would divide by zero and the debt would be read at month -1.
  if (graph.months == 0) return std::nullopt;
  const int first = std::max(0, graph.months - kYearMonths);
  double gnp = 0, deficit = 0;
  for (int m = first; m < graph.months; ++m) {
    gnp += At(graph, kGnpIndicator, m);
    // The deficit is stored in percent of its own month's GNP, so it is turned into an amount
    // before adding. GNPs of 100 and 300 with deficits of 10% and 2% give 10 + 6 = 16, which is 4%
    // of 400; the plain mean of the percentages would be 6%.
    deficit += At(graph, kDeficitIndicator, m) / 100 * At(graph, kGnpIndicator, m);
  }
  // Scales a short span up to a year: six months with a GNP of 600 together count as 1200, and a
  // debt of 300 is then 25%. With twelve months the factor is 1.
  const double yearGnp = gnp * kYearMonths / (graph.months - first);
  const YearEnd end{100 * deficit / gnp, 100 * At(graph, kDebtIndicator, graph.months - 1) / yearGnp};
  // Tested after the divisions, which in floating point give infinity or NaN for a zero GNP and do
  // not stop the program. Written as !(gnp > 0) so that a NaN is refused too.
  if (!(gnp > 0) || !std::isfinite(end.deficit) || !std::isfinite(end.debt)) return std::nullopt;
  return end;
}

// The mean of the months' ratings from the first the President decided.
double MeanRating(const CycleRecord& cycle) {
  // The first month is left out unless it is the only one: ratings 50, 60, 70 give (60 + 70) / 2 =
  // 65, and a lone 50 gives 50. The cycle must have at least one month, or the division is 0 / 0;
  // OutcomeCells returns earlier for an empty one.
  const int months = PlayedMonths(cycle), first = months > 1 ? 1 : 0;
  double sum = 0;
  for (int m = first; m < months; ++m) sum += cycle.series[kRatingSeries][static_cast<std::size_t>(m)];
  return sum / (months - first);
}

// The pointer leads into player's own list, so it holds only while that list is unchanged; null
// when no cycle has the number.
const CycleTables* CycleNumbered(const PlayerTables& player, int number) {
  const auto found = std::find_if(player.cycles.begin(), player.cycles.end(), [&](const CycleTables& c) { return c.number == number; });
  return found == player.cycles.end() ? nullptr : &*found;
}

const NumberedCycle* HistoryNumbered(const PlayerTables& player, int number) {
  const auto found = std::find_if(player.history.begin(), player.history.end(), [&](const NumberedCycle& c) { return c.number == number; });
  return found == player.history.end() ? nullptr : &*found;
}

Table FlatTable(std::string name, const std::vector<std::string>& captions) {
  Table table{std::move(name), "", 1, {}, {}};
  // Each caption spans exactly one column, from c to c + 1.
  for (std::size_t c = 0; c < captions.size(); ++c) table.header.push_back({captions[c], static_cast<int>(c), static_cast<int>(c) + 1, 0, 1});
  return table;
}

std::vector<Cell> OutcomeCells(const CycleRecord& cycle, const CycleTables* tables) {
  // An unplayed cycle has no last month to read, so its row ends after the 0 in the months column.
  if (PlayedMonths(cycle) == 0) return {Whole(0)};
  const int rating = kHistoryValueFormats[kRatingSeries].decimals;
  // These cells follow the four that ClassTable puts first, so the months land in column 4, the
  // final rating in 5 and the mean in 6, where kClassFinalRatingColumn and kClassMeanRatingColumn
  // expect them. The mean gets one decimal more than the ratings it is made of.
  std::vector<Cell> cells = {Whole(PlayedMonths(cycle)), Number{EndValue(cycle, kRatingSeries), rating},
                             Computed(MeanRating(cycle), rating + 1),
                             Number{EndValue(cycle, kInflationSeries), kPercentDecimals},
                             Number{EndValue(cycle, kUnemploymentSeries), kPercentDecimals},
                             Computed(OutcomeOf(cycle).growth, kPercentDecimals)};
  const std::optional<YearEnd> end = tables && tables->graphFile ? YearEndOf(*tables->graphFile) : std::nullopt;
  // Deficit and debt are the last two columns, so leaving them out shifts nothing.
  if (end) cells.insert(cells.end(), {Computed(end->deficit, kPercentDecimals), Computed(end->debt, kPercentDecimals)});
  return cells;
}

// The decision history's value captions, from the first cycle that has
// its reports (Headers.Rep names them); none without.
std::vector<std::string> DecisionCaptions(const PlayerTables& player) {
  for (const CycleTables& cycle : player.cycles)
    if (!cycle.reports.empty()) {
      std::vector<std::string> captions = ColumnCaptions(cycle.reports.front());
      captions.erase(captions.begin());  // the month
      return captions;
    }
  // Blank captions keep the decision columns in place for a player without reports, so the columns
  // after them do not move.
  return std::vector<std::string>(static_cast<std::size_t>(ReportValueCount(0)));
}
}  // namespace

Table ClassTable(const std::vector<ClassPlayer>& players) {
  Table table = FlatTable("class", {Utf8ToCp866("Игрок"), Utf8ToCp866("Мир"), Utf8ToCp866("Цикл"), Utf8ToCp866("Сценарий"),
                                    Utf8ToCp866("Сыграно месяцев"), Utf8ToCp866("Рейтинг в конце"), Utf8ToCp866("Средний рейтинг"),
                                    Utf8ToCp866("Инфляция (% в год)"), Utf8ToCp866("Безработица (%)"),
                                    Utf8ToCp866("Реальный рост (% в год)"), Utf8ToCp866("Дефицит бюджета за год (% ВНП)"),
                                    Utf8ToCp866("Госдолг (% годового ВНП)")});
  table.title = Utf8ToCp866("Класс");
  for (const ClassPlayer& player : players) {
    const std::vector<NumberedCycle>& cycles = player.tables.history;
    // A player without any history still gets a row, with only his name and world, and so is not
    // lost from the class.
    if (cycles.empty()) table.rows.push_back({player.tables.name, player.world});
    for (const NumberedCycle& cycle : cycles) {
      const CycleSetup* setup = SetupOf(player.tables, cycle.number);
      std::vector<Cell> row = {player.tables.name, player.world, Whole(cycle.number), setup ? ScenarioCell(*setup) : std::string()};
      const std::vector<Cell> outcome = OutcomeCells(cycle.record, CycleNumbered(player.tables, cycle.number));
      row.insert(row.end(), outcome.begin(), outcome.end());
      table.rows.push_back(std::move(row));
    }
  }
  return table;
}

Table StudentTable(const std::string& name, const ClassPlayer& player) {
  std::vector<std::string> captions = {Utf8ToCp866("Цикл"), Utf8ToCp866("Месяц")};
  const std::vector<std::string> decisions = DecisionCaptions(player.tables);
  captions.insert(captions.end(), decisions.begin(), decisions.end());
  for (int s = 0; s < kCycleSeries; ++s) captions.push_back(HistoryChartCaption(s));
  for (const int n : {kDeficitIndicator, kDebtIndicator})
    captions.push_back(std::string(Indicator(n).caption.view()) + " " + std::string(UnitCaptions[Indicator(n).unit].view()));
  captions.push_back(Utf8ToCp866("Новости"));
  Table table = FlatTable(name, captions);
  for (const CycleTables& cycle : player.tables.cycles) {
    const NumberedCycle* history = HistoryNumbered(player.tables, cycle.number);
    // The first report is the decision history, the same one DecisionCaptions takes its captions
    // from.
    const Table* report = cycle.reports.empty() ? nullptr : &cycle.reports.front();
    // The longest source sets the number of rows. With 5 report rows, 4 months of history and 6 of
    // graphs there are 6 rows, and the last has only the graph values filled; each source is
    // therefore checked against its own length below.
    const int months = std::max({report ? static_cast<int>(report->rows.size()) : 0, history ? PlayedMonths(history->record) : 0,
                                 cycle.graphFile ? cycle.graphFile->months : 0});
    for (int m = 0; m < months; ++m) {
      std::vector<Cell> row = {Whole(cycle.number), MonthLabel(m)};
      // The report's column 0 is the month, already written by MonthLabel, so decision v is in
      // column v + 1. A short report row gives blanks, which keep the later cells under their
      // captions.
      for (std::size_t v = 0; v < decisions.size(); ++v)
        row.push_back(report && static_cast<std::size_t>(m) < report->rows.size() && v + 1 < report->rows[static_cast<std::size_t>(m)].size()
                          ? report->rows[static_cast<std::size_t>(m)][v + 1]
                          : Cell{std::string()});
      for (int s = 0; s < kCycleSeries; ++s)
        row.push_back(history && m < PlayedMonths(history->record)
                          ? Cell{Number{history->record.series[static_cast<std::size_t>(s)][static_cast<std::size_t>(m)],
                                        kHistoryValueFormats[static_cast<std::size_t>(s)].decimals}}
                          : Cell{std::string()});
      for (const int n : {kDeficitIndicator, kDebtIndicator})
        row.push_back(cycle.graphFile && m < cycle.graphFile->months ? Cell{Number{At(*cycle.graphFile, n, m), n == kDebtIndicator ? 1 : kPercentDecimals}}
                                                                     : Cell{std::string()});
      // The model is used for the current cycle alone; rows of other cycles get an empty news
      // cell.
      row.push_back(cycle.current && player.tables.model ? MonthNewsCell(*player.tables.model, m) : std::string());
      table.rows.push_back(std::move(row));
    }
  }
  return table;
}
