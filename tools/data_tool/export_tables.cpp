/*
 * Builds the tables of the export in memory: each table function returns a CsvTable with its file
 * name, its header and its rows, all as text, and writes nothing to disk. Numbers become text
 * through NumberRow, and captions stay in the game's code page 866. Header and rows are filled
 * separately and matched by position alone, so a column added to one needs its partner in the
 * other. RegistryTable also goes through the shared gameState to work out dates.
 */
#include "tools/data_tool/export_tables.h"

#include <algorithm>
#include <array>
#include <span>

#include "data/game_state.h"
#include "platform/cp866.h"
#include "ui/utilities.h"

namespace {
// In the order of the series in a CycleRecord, since the history tables label values by position.
// A name too few would leave a null pointer at the end of the array.
constexpr std::array<const char*, kCycleSeries> kSeriesNames = {"rating", "real GNP", "inflation", "unemployment"};

// The Latin spelling of а..я (code page 866 A0h-AFh and E0h-EFh, folded to
// lower case); ё is spelled as е.
constexpr std::array<const char*, 32> kLatin = {
    "a", "b", "v", "g", "d", "e", "zh", "z", "i", "y", "k", "l", "m", "n", "o", "p",
    "r", "s", "t", "u", "f", "kh", "ts", "ch", "sh", "shch", "", "y", "", "e", "yu", "ya"};

// The letter's index in kLatin, or -1 for a byte that is no Cyrillic letter.
int CyrillicIndex(unsigned char c) {
  if (c >= 0x80 && c <= 0x9F) return c - 0x80;  // А..Я
  if (c >= 0xA0 && c <= 0xAF) return c - 0xA0;  // а..п
  // Code page 866 splits the small letters into two runs; this one continues at the 17th letter,
  // so E0h gives 16, which is "r" in kLatin.
  if (c >= 0xE0 && c <= 0xEF) return c - 0xE0 + 16;  // р..я
  if (c == 0xF0 || c == 0xF1) return 5;  // Ё, ё
  return -1;
}

// `row` comes in with its leading labels, such as the month, and the values are appended after
// them.
std::vector<std::string> NumberRow(std::vector<std::string> row, const auto& values) {
  for (const double v : values) row.push_back(NumberText(v));
  return row;
}

// The heading of table column `column` (boundaries column .. column + 1):
// the captions of the cells spanning it, top first.
std::string ColumnHeading(const LayoutHeader& header, const ReportLayout& layout, int column) {
  std::vector<HeaderCell> cells;
  for (int r = 0; r < header.count; ++r) {
    HeaderCell cell;
    // Records that do not decode are passed over. A cell spanning several columns is found again
    // for each of them, so its caption is repeated in every heading below it.
    if (DecodeHeaderCell(header.records[static_cast<std::size_t>(r)], layout, cell) && cell.SpansColumn(column))
      cells.push_back(cell);
  }
  // Records need not stand in order from top to bottom. The stable sort keeps cells of equal
  // height in the order of their records.
  std::stable_sort(cells.begin(), cells.end(), [](const HeaderCell& a, const HeaderCell& b) { return a.Top() < b.Top(); });
  std::string heading;
  for (const HeaderCell& cell : cells) {
    if (!heading.empty()) heading += " / ";
    std::string caption(cell.caption);
    std::replace(caption.begin(), caption.end(), '~', ' ');
    heading += caption;
  }
  return heading;
}
}  // namespace

// Months count from 0, January of kBaseYear. 13 gives 13 % 12 + 1 = 2 and one year more, so the
// label ends in "-02"; the zero keeps labels in date order when sorted as text.
std::string MonthLabel(int month) {
  const int m = month % 12 + 1;
  return std::to_string(kBaseYear + month / 12) + (m < 10 ? "-0" : "-") + std::to_string(m);
}

// Letters become small Latin ones, digits stay, and each run of anything else becomes one dash:
// "GNP, 1st" gives "gnp-1st". A title without letters or digits gives an empty name.
std::string FileNameOf(std::string_view title) {
  std::string name;
  bool gap = false;
  for (const char ch : title) {
    const auto c = static_cast<unsigned char>(ch);
    std::string letters;
    if (const int k = CyrillicIndex(c); k >= 0) letters = kLatin[static_cast<std::size_t>(k)];
    else if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z')) letters = std::string(1, ch);
    else if (c >= 'A' && c <= 'Z') letters = std::string(1, static_cast<char>(c + 32));
    else gap = true;
    // Also passes over the hard and soft signs, whose spelling is empty: they add nothing and do
    // not split the word.
    if (letters.empty()) continue;
    // The dash waits for the next letter, so none stands at the start or the end of the name.
    if (gap && !name.empty()) name += '-';
    gap = false;
    name += letters;
  }
  return name;
}

CsvTable RegistryTable(const std::vector<PlayerRecord>& players) {
  CsvTable table{"registry.csv", {"name", "directory", "saved game flags", "month index", "month", "year"}, {}};
  for (const PlayerRecord& p : players) {
    // Leaves the date in gameState, where the row below reads month and year, so it must come
    // first for each player. The last player's date remains there afterwards.
    SetDate(p.monthIndex);
    // A dirCode of 0 means no directory, and the field stays empty. The shift drops the low four
    // bits: 25h gives flags 2.
    table.rows.push_back({std::string(p.name.view()), p.dirCode == 0 ? "" : std::string(PlayerDirName(p).view()),
                          std::to_string(p.dirCode >> 4), std::to_string(p.monthIndex),
                          std::to_string(gameState.month), std::to_string(gameState.year)});
  }
  return table;
}

CsvTable HistoryTable(const std::string& prefix, const std::vector<CycleRecord>& cycles) {
  CsvTable table{prefix + "history.csv", {"cycle", "month"}, {}};
  table.header.insert(table.header.end(), kSeriesNames.begin(), kSeriesNames.end());
  for (std::size_t n = 0; n < cycles.size(); ++n)
    for (int m = 0; m < PlayedMonths(cycles[n]); ++m) {
      // The record holds one array per series, while a row needs one month across all of them.
      std::vector<double> values;
      for (const auto& series : cycles[n].series) values.push_back(series[static_cast<std::size_t>(m)]);
      table.rows.push_back(NumberRow({std::to_string(n + 1), std::to_string(m + 1)}, values));
    }
  return table;
}

CsvTable HistorySummaryTable(const std::string& prefix, const std::vector<CycleRecord>& cycles) {
  CsvTable table{prefix + "history-summary.csv", {"cycle", "months played"}, {}};
  for (const char* name : kSeriesNames) {
    table.header.push_back(std::string(name) + " start");
    table.header.push_back(std::string(name) + " end");
  }
  for (std::size_t n = 0; n < cycles.size(); ++n) {
    std::vector<double> values;
    for (int s = 0; s < kCycleSeries; ++s) {
      // Start, then end, for each series, as the header loop above lays out the columns.
      values.push_back(StartValue(cycles[n], s));
      values.push_back(EndValue(cycles[n], s));
    }
    table.rows.push_back(NumberRow({std::to_string(n + 1), std::to_string(cycles[n].monthCount)}, values));
  }
  return table;
}

std::vector<CycleRecord> HistoryCycles(const std::vector<std::uint8_t>& file) {
  std::vector<CycleRecord> cycles;
  // Only whole records are decoded; a shorter rest at the end is ignored, and an empty file gives
  // no cycles.
  for (std::size_t at = 0; at + kCycleRecordSize <= file.size(); at += kCycleRecordSize)
    cycles.push_back(DecodeCycleRecord(file.data() + at));
  return cycles;
}

CsvTable ReportTable(const std::string& prefix, int k, const LayoutHeader& header, ReportFile& report) {
  const std::string number = (k < 10 ? "0" : "") + std::to_string(k);
  const std::string_view title = ReportTitles[static_cast<std::size_t>(k)].view();
  CsvTable table{prefix + "report-" + number + "-" + FileNameOf(title) + ".csv", {}, {}};
  const ReportLayout& layout = ReportLayouts[static_cast<std::size_t>(LayoutOf(k))];
  for (int column = 0; column < layout.Columns(); ++column) table.header.push_back(ColumnHeading(header, layout, column));
  // The first column holds the month labels and gets a name only where the layout gives it no
  // caption.
  if (table.header[0].empty()) table.header[0] = "month";
  ReportRow row{};
  // The month count comes from the file, so it is capped before it bounds the reading.
  const std::size_t months = std::min<std::size_t>(report.months, kMaxGraphMonths);  // the two pages of 24
  for (std::size_t month = 0; month < months; ++month) {
    ReadReportRow(report, month, k, row);
    // `row` is reused for every month and may be longer than this report needs; only its first
    // ReportValueCount(k) values are written.
    table.rows.push_back(NumberRow({MonthLabel(static_cast<int>(month))}, std::span(row.data(), static_cast<std::size_t>(ReportValueCount(k)))));
  }
  return table;
}

CsvTable GraphTable(const std::string& prefix, const GraphFile& graph) {
  CsvTable table{prefix + "graphs.csv", {"month"}, {}};
  for (int n = 1; n <= kIndicatorCount; ++n) {
    const std::string caption(Indicator(n).caption.view());
    // A paired indicator takes two columns, one per legend, so the header follows the series of
    // the graph file and not the number of indicators.
    if (!IsPaired(n)) {
      table.header.push_back(caption);
      continue;
    }
    for (const auto& legend : {LegendOf(n).first, LegendOf(n).second})
      table.header.push_back(caption + " / " + std::string(TrimSpaces(legend.view(), 1)));
  }
  for (int m = 0; m < graph.months; ++m) {
    std::vector<double> values;
    // Goes through the series in file order, the order the header above relies on.
    for (const auto& series : graph.series) values.push_back(series[static_cast<std::size_t>(m)]);
    table.rows.push_back(NumberRow({MonthLabel(m)}, values));
  }
  return table;
}
