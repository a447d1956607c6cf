/*
 * Builds the export's tables in memory from decoded registry, history, report and graph data. Each
 * builder lays out the header spans and pushes rows whose cells must follow the same column order,
 * since a table's width is taken from its header alone. Captions and titles are kept in code page
 * 866, so the UTF-8 literals here go through Utf8ToCp866, while texts from the game's own tables
 * are used as they come. RegistryTable sets the shared date in gameState as it goes, and
 * ReportTable reads its rows through a report file the caller has opened.
 */
#include "datatool/export_tables.h"

#include <algorithm>
#include <array>

#include "data/game_state.h"
#include "platform/cp866.h"
#include "start/history_table.h"
#include "ui/utilities.h"

namespace {
constexpr std::string_view kMonthCaption = "Год месяц";  // UTF-8; as the report pages head their month column

// The Latin spelling of а..я (code page 866 A0h-AFh and E0h-EFh, folded to
// lower case); ё is spelled as е.
constexpr std::array<const char*, 32> kLatin = {
    "a", "b", "v", "g", "d", "e", "zh", "z", "i", "y", "k", "l", "m", "n", "o", "p",
    "r", "s", "t", "u", "f", "kh", "ts", "ch", "sh", "shch", "", "y", "", "e", "yu", "ya"};

// The letter's index in kLatin, or -1 for a byte that is no Cyrillic letter.
int CyrillicIndex(unsigned char c) {
  // The capitals lie in one run of 32: 80h gives 0 and 9Fh gives 31, the whole of kLatin.
  if (c >= 0x80 && c <= 0x9F) return c - 0x80;  // А..Я
  if (c >= 0xA0 && c <= 0xAF) return c - 0xA0;  // а..п
  // The small letters are split into two runs of 16, so р at E0h goes on at 16, right after п at
  // AFh, which gives 15.
  if (c >= 0xE0 && c <= 0xEF) return c - 0xE0 + 16;  // р..я
  // Both lie outside the alphabet's runs; 5 is the index of е, so they are spelled "e".
  if (c == 0xF0 || c == 0xF1) return 5;  // Ё, ё
  return -1;
}

Cell NumberCell(double value, int decimals) { return Number{value, decimals}; }

// The decision history shows the instruments, six-byte reals of the phase
// file, in percent: the rates times 100, the monthly discount rate times
// 1200 as a rate a year.
constexpr int kDecisionReport = 0, kDiscountRateValue = 8;
// A monthly discount rate of 0.01 is shown as 0.01 * 1200 = 12 percent a year, another rate of
// 0.05 as 5. The index is that of a value in the decision report, so ReportTable asks for it there
// only and uses 1 for the other reports.
double DecisionScale(int value) { return value == kDiscountRateValue ? 1200 : 100; }

// The decimals the graph sheet shows a series with, as the reports show
// the same kind of figure: amounts of billions with one, dollars, percents
// and indices with two.
int GraphDecimals(int n) {
  constexpr int kBillionsUnit = 2, kUnitsUnit = 1, kDollarsPair = 1;
  // For a paired indicator the kind of pair alone decides; its unit is not looked at.
  if (IsPaired(n)) return Indicator(n).pair == kDollarsPair ? 2 : 1;
  return Indicator(n).unit == kBillionsUnit || Indicator(n).unit == kUnitsUnit ? 1 : 2;
}

Cell WholeNumberCell(int value) { return Number{static_cast<double>(value), 0}; }

// A caption of one header row over one column.
HeaderSpan Caption(std::string text, int column) { return {std::move(text), column, column + 1, 0, 1}; }

// Over several header rows: the month column of a table with a two-row head.
HeaderSpan TallCaption(std::string text, int column, int rows) { return {std::move(text), column, column + 1, 0, rows}; }

// The caption of cell i of the history screen's table head: at least its
// first line, as the screen draws it.
std::string HistoryHeaderCaption(int i) {
  const int first = kHistoryHeaderStarts[static_cast<std::size_t>(i)];
  const int end = std::max(first + 1, static_cast<int>(kHistoryHeaderStarts[static_cast<std::size_t>(i + 1)]));
  std::string caption;
  // The lines are put together with "~" again, so that JoinedCaption treats a hyphen at a line's
  // end as it does in the other captions.
  for (int line = first; line < end; ++line)
    caption.append(caption.empty() ? "" : "~").append(kHistoryHeaderTexts[static_cast<std::size_t>(line)].view());
  return JoinedCaption(caption);
}

std::string CycleCaption(int number) { return Utf8ToCp866("Цикл") + " " + std::to_string(number); }
}  // namespace

// right is exclusive, so the greatest one is the number of columns: spans 0 to 1 and 1 to 3 give
// 3. The rows are not consulted, so a column without a caption at the right edge would not count,
// and a table without a header has 0 columns.
int Table::Columns() const {
  int columns = 0;
  for (const HeaderSpan& span : header) columns = std::max(columns, span.right);
  return columns;
}

std::vector<std::string> ColumnCaptions(const Table& table) {
  std::vector<HeaderSpan> spans = table.header;
  // A header need not list its spans row by row: the summary table puts each indicator's two lower
  // captions right after it. Sorting a copy by top brings the upper captions first, and a stable
  // sort keeps the listed order within a row.
  std::stable_sort(spans.begin(), spans.end(), [](const HeaderSpan& a, const HeaderSpan& b) { return a.top < b.top; });
  std::vector<std::string> captions(static_cast<std::size_t>(table.Columns()));
  // A wide span gives its caption to every column under it: "X" over columns 2 and 3, with "A" and
  // "B" below, yields "X / A" and "X / B".
  for (const HeaderSpan& span : spans)
    for (int c = span.left; c < span.right; ++c) {
      std::string& caption = captions[static_cast<std::size_t>(c)];
      caption.append(caption.empty() ? "" : " / ").append(span.caption);
    }
  return captions;
}

std::string JoinedCaption(std::string_view caption) {
  CaptionLines lines;
  const int count = SplitCaption(caption, lines);
  std::string joined;
  bool hyphen = false;  // the last line ended in one: the word goes on
  for (int i = 0; i < count; ++i) {
    const std::string_view line = TrimSpaces(lines[static_cast<std::size_t>(i)].view(), 3);
    // A blank line leaves hyphen as it was, so a word broken before it still joins the line after
    // it.
    if (line.empty()) continue;
    if (!joined.empty() && !hyphen) joined += ' ';
    // A line that is only "-" is a dash and not a broken word: "a", "-", "b" give "a - b". A
    // longer line loses its hyphen even when it is the last one.
    hyphen = line.size() > 1 && line.back() == '-';
    joined += hyphen ? line.substr(0, line.size() - 1) : line;
  }
  return joined;
}

std::string MonthLabel(int month) {
  // Months count from 0: month 11 gives 11 % 12 + 1 = 12 in the base year, month 12 gives 1 in the
  // year after. The month must not be negative, as the remainder would be negative too.
  const int m = month % 12 + 1;
  return std::to_string(kBaseYear + month / 12) + (m < 10 ? "-0" : "-") + std::to_string(m);
}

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
    // ъ and ь have an empty spelling and leave here before gap is looked at, so they neither add a
    // letter nor break the word: "Объём" gives "obem".
    if (letters.empty()) continue;
    // Other characters only set gap, and the "-" is written when the next letter or digit comes.
    // So a run of them gives one "-", and none stands at the start or the end: " A, B " gives
    // "a-b".
    if (gap && !name.empty()) name += '-';
    gap = false;
    name += letters;
  }
  return name;
}

std::string PlayerFilePrefix(const PlayerRecord& player) {
  const std::string slug = FileNameOf(player.name.view());
  return FileNameOf(PlayerDirName(player).view()) + (slug.empty() ? "" : "-" + slug);
}

Table RegistryTable(const std::vector<PlayerRecord>& players) {
  Table table{"registry", "", 1, {}, {}};
  int column = 0;
  for (const char* caption : {"ИМЯ ПРЕЗИДЕНТА", "Каталог", "Сохраненная игра", "Номер месяца", "Месяц", "Год"})
    table.header.push_back(Caption(Utf8ToCp866(caption), column++));
  for (const PlayerRecord& p : players) {
    // This must come before the row is built, which takes the month and year from gameState. That
    // state is shared, and after the call it holds the date of the last player listed.
    SetDate(p.monthIndex);
    // A dirCode of 0 leaves the directory blank. The saved-game column is what lies above the low
    // four bits: 21h gives 2.
    table.rows.push_back({std::string(p.name.view()), p.dirCode == 0 ? "" : std::string(PlayerDirName(p).view()),
                          WholeNumberCell(p.dirCode >> 4), WholeNumberCell(p.monthIndex), WholeNumberCell(gameState.month),
                          WholeNumberCell(gameState.year)});
  }
  return table;
}

Table HistoryTable(const std::string& prefix, const std::vector<NumberedCycle>& cycles) {
  Table table{prefix + "history", "", 1, {Caption(HistoryHeaderCaption(0), 0), Caption(Utf8ToCp866("Месяц"), 1)}, {}};
  // The cycle and the month take columns 0 and 1, so series s stands in column 2 + s, in the order
  // the rows push the values.
  for (int s = 0; s < kCycleSeries; ++s) table.header.push_back(Caption(HistoryChartCaption(s), 2 + s));
  for (const NumberedCycle& cycle : cycles)
    for (int m = 0; m < PlayedMonths(cycle.record); ++m) {
      std::vector<Cell> row = {WholeNumberCell(cycle.number), WholeNumberCell(m + 1)};
      for (int s = 0; s < kCycleSeries; ++s)
        row.push_back(NumberCell(cycle.record.series[static_cast<std::size_t>(s)][static_cast<std::size_t>(m)],
                                 kHistoryValueFormats[static_cast<std::size_t>(s)].decimals));
      table.rows.push_back(std::move(row));
    }
  return table;
}

Table HistorySummaryTable(const std::string& prefix, const std::vector<NumberedCycle>& cycles) {
  Table table{prefix + "history-summary", Utf8ToCp866("История Президента"), 2,
              {TallCaption(HistoryHeaderCaption(0), 0, 2), TallCaption(HistoryHeaderCaption(1), 1, 2)}, {}};
  for (int s = 0; s < kCycleSeries; ++s) {
    // For s = 1 the caption is head cell 3 over columns 4 and 5, and below it come cells 8 and 9
    // over one column each. The rows push start and end in the same order.
    table.header.push_back({HistoryHeaderCaption(2 + s), 2 + 2 * s, 4 + 2 * s, 0, 1});
    for (int end = 0; end < 2; ++end) table.header.push_back({HistoryHeaderCaption(6 + 2 * s + end), 2 + 2 * s + end, 3 + 2 * s + end, 1, 2});
  }
  for (const NumberedCycle& cycle : cycles) {
    // The months are the record's own monthCount, while the rows of the other two history tables
    // run to PlayedMonths.
    std::vector<Cell> row = {WholeNumberCell(cycle.number), WholeNumberCell(cycle.record.monthCount)};
    for (int s = 0; s < kCycleSeries; ++s) {
      const int decimals = kHistoryValueFormats[static_cast<std::size_t>(s)].decimals;
      row.push_back(NumberCell(StartValue(cycle.record, s), decimals));
      row.push_back(NumberCell(EndValue(cycle.record, s), decimals));
    }
    table.rows.push_back(std::move(row));
  }
  return table;
}

Table HistoryChartTable(const std::string& prefix, const std::vector<NumberedCycle>& cycles) {
  Table table{prefix + "history-charts", Utf8ToCp866("История по месяцам"), 2, {TallCaption(Utf8ToCp866("Месяц"), 0, 2)}, {}};
  const int count = static_cast<int>(cycles.size());
  int months = 0;
  // The rows run to the longest cycle; a shorter one is filled up with empty texts, so that the
  // cells after it stay in their columns.
  for (const NumberedCycle& cycle : cycles) months = std::max(months, PlayedMonths(cycle.record));
  for (int s = 0; s < kCycleSeries && count > 0; ++s) {
    // Columns are grouped by series, then by cycle: with 3 cycles, series 1 covers 1 + 1 * 3 = 4
    // up to 6, one column per cycle. The row loops below nest in the same order and must keep to
    // it. Without cycles only the month column is left.
    table.header.push_back({HistoryChartCaption(s), 1 + s * count, 1 + (s + 1) * count, 0, 1});
    for (int n = 0; n < count; ++n)
      table.header.push_back({CycleCaption(cycles[static_cast<std::size_t>(n)].number), 1 + s * count + n, 2 + s * count + n, 1, 2});
  }
  for (int m = 0; m < months; ++m) {
    std::vector<Cell> row = {WholeNumberCell(m + 1)};
    for (int s = 0; s < kCycleSeries; ++s)
      for (const NumberedCycle& cycle : cycles)
        row.push_back(m < PlayedMonths(cycle.record)
                          ? NumberCell(cycle.record.series[static_cast<std::size_t>(s)][static_cast<std::size_t>(m)],
                                       kHistoryValueFormats[static_cast<std::size_t>(s)].decimals)
                          : Cell{std::string()});
    table.rows.push_back(std::move(row));
  }
  return table;
}

std::vector<NumberedCycle> HistoryCycles(const std::vector<std::uint8_t>& file) {
  std::vector<NumberedCycle> cycles;
  // An incomplete record at the end is dropped: two records and a few bytes more give cycles 1 and
  // 2. A file shorter than one record gives none.
  for (std::size_t at = 0; at + kCycleRecordSize <= file.size(); at += kCycleRecordSize)
    cycles.push_back({static_cast<int>(at / kCycleRecordSize) + 1, DecodeCycleRecord(file.data() + at)});
  return cycles;
}

// header must be the one read for LayoutOf(k), and report must be open, since its rows are read
// here month by month.
Table ReportTable(const std::string& prefix, int k, const LayoutHeader& header, ReportFile& report) {
  const std::string number = (k < 10 ? "0" : "") + std::to_string(k);
  const std::string_view title = ReportTitles[static_cast<std::size_t>(k)].view();
  const ReportLayout& layout = ReportLayouts[static_cast<std::size_t>(LayoutOf(k))];
  // The boundaries enclose one band fewer than their number, and the last band lies below the
  // head: 5 boundaries make 4 bands, 3 of them header rows.
  Table table{prefix + "report-" + number + "-" + FileNameOf(title), std::string(title), layout.bandBoundaries - 2, {}, {}};
  for (int r = 0; r < header.count; ++r) {
    HeaderCell cell;
    // A record that does not decode, or a cell without width or height, gives no caption; a column
    // left bare by this gets one further down.
    if (!DecodeHeaderCell(header.records[static_cast<std::size_t>(r)], layout, cell) || cell.left == cell.right || cell.top == cell.bottom)
      continue;
    // mend: a damaged Headers.Rep cell whose band reached the table's last
    // boundary, below the head, made the workbook size a head row that is
    // not there (a write past the end of its row heights). The head keeps
    // the part of such a cell in its rows; a cell below them has none.
    const int bottom = std::min(std::max(cell.top, cell.bottom), table.headerRows);
    if (cell.Top() >= bottom) continue;
    // The cell's edges may come in either order, while a span needs the lesser one on the left.
    table.header.push_back({JoinedCaption(cell.caption), std::min(cell.left, cell.right), std::max(cell.left, cell.right),
                            cell.Top(), bottom});
  }
  // Every column has a caption, so that the table keeps its width.
  for (int column = 0; column < layout.Columns(); ++column)
    if (std::none_of(table.header.begin(), table.header.end(), [&](const HeaderSpan& s) { return s.left <= column && s.right > column; }))
      table.header.push_back(Caption(column == 0 ? Utf8ToCp866(kMonthCaption) : "", column));
  ReportRow row{};
  const std::size_t months = std::min<std::size_t>(report.months, kMaxGraphMonths);  // the two pages of 24
  for (std::size_t month = 0; month < months; ++month) {
    ReadReportRow(report, month, k, row);
    std::vector<Cell> cells = {MonthLabel(static_cast<int>(month))};
    // The month label takes column 0, so value v stands in column v + 1; v picks its decimals and
    // scale as well.
    for (int v = 0; v < ReportValueCount(k); ++v)
      cells.push_back(Number{row[static_cast<std::size_t>(v)], layout.decimals[static_cast<std::size_t>(v)], k == kDecisionReport ? DecisionScale(v) : 1});
    table.rows.push_back(std::move(cells));
  }
  return table;
}

Table GraphTable(const std::string& prefix, const GraphFile& graph) {
  Table table{prefix + "graphs", Utf8ToCp866("Графики"), 2, {TallCaption(Utf8ToCp866(kMonthCaption), 0, 2)}, {}};
  for (int n = 1; n <= kIndicatorCount; ++n) {
    // position is the indicator's first series and the month takes column 0: position 4 means
    // column 5, and a paired indicator there takes 5 and 6.
    const int column = 1 + Indicator(n).position;
    const std::string caption(Indicator(n).caption.view());
    if (!IsPaired(n)) {
      table.header.push_back(TallCaption(caption, column, 2));
      continue;
    }
    table.header.push_back({caption, column, column + 2, 0, 1});
    table.header.push_back({std::string(TrimSpaces(LegendOf(n).first.view(), 1)), column, column + 1, 1, 2});
    table.header.push_back({std::string(TrimSpaces(LegendOf(n).second.view(), 1)), column + 1, column + 2, 1, 2});
  }
  // Decimals belong to an indicator but the rows go series by series, so they are spread over the
  // positions first; both series of a pair get the same.
  std::array<int, kGraphSeries> decimals{};
  for (int n = 1; n <= kIndicatorCount; ++n)
    for (int p = Indicator(n).position; p < Indicator(n).position + (IsPaired(n) ? 2 : 1); ++p) decimals[static_cast<std::size_t>(p)] = GraphDecimals(n);
  for (int m = 0; m < graph.months; ++m) {
    std::vector<Cell> row = {MonthLabel(m)};
    for (std::size_t p = 0; p < graph.series.size(); ++p) row.push_back(NumberCell(graph.series[p][static_cast<std::size_t>(m)], decimals[p]));
    table.rows.push_back(std::move(row));
  }
  return table;
}
