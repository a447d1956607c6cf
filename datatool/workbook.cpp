#include "datatool/workbook.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "datatool/class_tables.h"
#include "datatool/real48_text.h"
#include "graphs/graph_indicators.h"
#include "platform/cp866.h"
#include "platform/files/files.h"
#include "platform/wall_clock.h"
#include "start/history_table.h"

namespace {
constexpr std::size_t kWorkbookLimit = std::size_t{1} << 30;  // far more than any export
constexpr int kMaxDecimals = 11;                                // as FormatReal shows at most
constexpr int kChartRows = 16;                                  // the height of a chart, in rows
constexpr int kMostChartRows = 40;                              // of the class's ratings, a page at most
constexpr int kColumnCharacters = 14;                           // the width of every column
// Points per line of a caption in the default font (a row's default
// height), and the cell's own room above and below.
constexpr double kLinePoints = LXW_DEF_ROW_HEIGHT, kCellPoints = 4;
// The characters of a column that a bold caption's line cannot use: the
// bold letters are wider, and the cell keeps a margin.
constexpr int kCaptionMargin = 3;
// A4 landscape (842 x 595 points) less the default margins of 0.7 inch
// left and right and 0.75 inch above and below, and a column of 14
// characters as LibreOffice prints it, the wider of the two spreadsheets
// (Excel prints its 103 pixels as 77 points).
constexpr std::uint8_t kPaperA4 = 9;
constexpr double kPrintableWidth = 842 - 2 * 0.7 * 72, kPrintableHeight = 595 - 2 * 0.75 * 72;
constexpr double kColumnPoints = 103;
constexpr int kLeastPrintScale = 10;  // as the spreadsheets allow
constexpr double kPageMargin = 0.9;   // of the page's height counted on

// The formats of a workbook: the head's cells, and a number format for
// each count of decimals.
struct Formats {
  lxw_format* head;
  lxw_format* caption;
  std::array<lxw_format*, kMaxDecimals + 1> decimals;

  explicit Formats(lxw_workbook* workbook) : head(workbook_add_format(workbook)), caption(workbook_add_format(workbook)), decimals{} {
    format_set_bold(caption);
    format_set_bold(head);
    format_set_text_wrap(head);
    format_set_align(head, LXW_ALIGN_CENTER);
    format_set_align(head, LXW_ALIGN_VERTICAL_CENTER);
    format_set_border(head, LXW_BORDER_THIN);
    for (int d = 0; d <= kMaxDecimals; ++d) {
      decimals[static_cast<std::size_t>(d)] = workbook_add_format(workbook);
      format_set_num_format(decimals[static_cast<std::size_t>(d)], (d == 0 ? std::string("0") : "0." + std::string(static_cast<std::size_t>(d), '0')).c_str());
    }
  }

  lxw_format* Of(const Number& number) const {
    return number.decimals == kGeneralFormat ? nullptr : decimals[static_cast<std::size_t>(std::clamp(number.decimals, 0, kMaxDecimals))];
  }
};

// Where a table starts on its sheet: below the caption line, if any.
struct Placement {
  const Sheet& sheet;
  int top;  // the row of the table's head
  explicit Placement(const Sheet& s) : sheet(s), top(s.caption.empty() ? 0 : 1) {}
  const Table& table() const { return sheet.table; }
  lxw_row_t HeadRow(int r) const { return static_cast<lxw_row_t>(top + r); }
  lxw_row_t BodyRow(std::size_t r) const { return static_cast<lxw_row_t>(static_cast<std::size_t>(top + table().headerRows) + r); }
  // The first row below the table, a blank one left.
  int ChartsRow() const { return top + table().headerRows + static_cast<int>(table().rows.size()) + 1; }
};

void WriteHead(lxw_worksheet* sheet, const Placement& at, const Formats& formats) {
  for (const HeaderSpan& span : at.table().header) {
    const std::string caption = Cp866ToUtf8(span.caption);
    const lxw_row_t top = at.HeadRow(span.top), bottom = at.HeadRow(span.bottom - 1);
    const auto left = static_cast<lxw_col_t>(span.left), right = static_cast<lxw_col_t>(span.right - 1);
    if (top == bottom && left == right) worksheet_write_string(sheet, top, left, caption.c_str(), formats.head);
    else worksheet_merge_range(sheet, top, left, bottom, right, caption.c_str(), formats.head);
  }
}

// The lines a caption takes in a cell `width` characters wide, its words
// wrapped as the spreadsheets wrap them (a word longer than a line broken).
int CaptionLines(std::string_view cp866, int width) {
  int lines = 1, used = 0;
  for (std::size_t at = 0; at < cp866.size();) {
    const std::size_t end = std::min(cp866.find(' ', at), cp866.size());
    const int word = static_cast<int>(end - at);
    if (used > 0 && used + 1 + word > width) {
      ++lines;
      used = 0;
    }
    used += (used > 0 ? 1 : 0) + word;
    for (; used > width; used -= width) ++lines;
    at = end + 1;
  }
  return lines;
}

// The head's rows made tall enough for their captions: a caption over
// several rows shares them, what it lacks added to its last. Their height
// in points.
double SetHeadHeights(lxw_worksheet* sheet, const Placement& at) {
  const Table& table = at.table();
  std::vector<double> heights(static_cast<std::size_t>(table.headerRows), LXW_DEF_ROW_HEIGHT);
  auto needed = [](const HeaderSpan& span) {
    return kLinePoints * CaptionLines(span.caption, kColumnCharacters * (span.right - span.left) - kCaptionMargin) + kCellPoints;
  };
  for (const HeaderSpan& span : table.header)
    if (span.bottom - span.top == 1) heights[static_cast<std::size_t>(span.top)] = std::max(heights[static_cast<std::size_t>(span.top)], needed(span));
  for (const HeaderSpan& span : table.header) {
    double have = 0;
    for (int r = span.top; r < span.bottom; ++r) have += heights[static_cast<std::size_t>(r)];
    heights[static_cast<std::size_t>(span.bottom - 1)] += std::max(0.0, needed(span) - have);
  }
  double total = 0;
  for (int r = 0; r < table.headerRows; ++r) {
    worksheet_set_row(sheet, at.HeadRow(r), heights[static_cast<std::size_t>(r)], nullptr);
    total += heights[static_cast<std::size_t>(r)];
  }
  return total;
}

void WriteRows(lxw_worksheet* sheet, const Placement& at, const Formats& formats) {
  const Table& table = at.table();
  for (std::size_t r = 0; r < table.rows.size(); ++r)
    for (std::size_t c = 0; c < table.rows[r].size(); ++c) {
      const lxw_row_t row = at.BodyRow(r);
      const auto column = static_cast<lxw_col_t>(c);
      const Cell& cell = table.rows[r][c];
      if (const Number* number = std::get_if<Number>(&cell)) worksheet_write_number(sheet, row, column, ShortestReal48(number->value, number->scale), formats.Of(*number));
      else if (const std::string& text = std::get<std::string>(cell); !text.empty())
        worksheet_write_string(sheet, row, column, Cp866ToUtf8(text).c_str(), nullptr);
    }
}

lxw_chart* NewChart(lxw_workbook* workbook, const std::string& title, std::uint8_t type) {
  lxw_chart* chart = workbook_add_chart(workbook, type);
  chart_title_set_name(chart, Cp866ToUtf8(title).c_str());
  return chart;
}

// The charts of a sheet, one below the other under the table.
struct Charts {
  int count = 0;
  int rows = kChartRows;  // of each
};

// Below the table, the `index`-th chart of the sheet, once it has its
// series; of the default size, or `rows` tall and twice as wide.
void PlaceChart(lxw_worksheet* sheet, const Placement& at, int index, lxw_chart* chart, int rows = kChartRows) {
  const auto row = static_cast<lxw_row_t>(at.ChartsRow() + index * kChartRows);
  if (rows == kChartRows) {
    worksheet_insert_chart(sheet, row, 1, chart);
    return;
  }
  lxw_chart_options options{};
  options.x_scale = 2;
  options.y_scale = static_cast<double>(rows) / kChartRows;
  worksheet_insert_chart_opt(sheet, row, 1, chart, &options);
}

// A series of the values in `column`, its categories the first columns
// (labels of them) of the table's rows.
void AddSeries(lxw_chart* chart, const std::string& sheetName, const Placement& at, int column, int labels = 1) {
  lxw_chart_series* series = chart_add_series(chart, nullptr, nullptr);
  const int rows = std::max(static_cast<int>(at.table().rows.size()), 1);
  const lxw_row_t first = at.BodyRow(0), last = at.BodyRow(static_cast<std::size_t>(rows - 1));
  chart_series_set_categories(series, sheetName.c_str(), first, 0, last, static_cast<lxw_col_t>(labels - 1));
  chart_series_set_values(series, sheetName.c_str(), first, static_cast<lxw_col_t>(column), last, static_cast<lxw_col_t>(column));
  // Named by the caption right above its column: a pair's legend, a cycle.
  chart_series_set_name_range(series, sheetName.c_str(), at.HeadRow(at.table().headerRows - 1), static_cast<lxw_col_t>(column));
}

Charts AddIndicatorCharts(lxw_workbook* workbook, lxw_worksheet* sheet, const std::string& sheetName, const Placement& at) {
  for (int n = 1; n <= kIndicatorCount; ++n) {
    lxw_chart* chart = NewChart(workbook, std::string(Indicator(n).caption.view()), LXW_CHART_LINE);
    const int column = 1 + Indicator(n).position;
    AddSeries(chart, sheetName, at, column);
    if (IsPaired(n)) AddSeries(chart, sheetName, at, column + 1);
    else chart_legend_set_position(chart, LXW_CHART_LEGEND_NONE);
    PlaceChart(sheet, at, n - 1, chart);
  }
  return {.count = kIndicatorCount};
}

Charts AddHistoryCharts(lxw_workbook* workbook, lxw_worksheet* sheet, const std::string& sheetName, const Placement& at) {
  const int cycles = (at.table().Columns() - 1) / kCycleSeries;
  if (cycles <= 0) return {};
  for (int s = 0; s < kCycleSeries; ++s) {
    lxw_chart* chart = NewChart(workbook, HistoryChartCaption(s), LXW_CHART_LINE);
    for (int n = 0; n < cycles; ++n) AddSeries(chart, sheetName, at, 1 + s * cycles + n);
    PlaceChart(sheet, at, s, chart);
  }
  return {.count = kCycleSeries};
}

// Bars across, a row's labels beside its bars: a row of the table for
// each bar pair, however many, up to a page.
Charts AddRatingsChart(lxw_workbook* workbook, lxw_worksheet* sheet, const std::string& sheetName, const Placement& at) {
  lxw_chart* chart = NewChart(workbook, Utf8ToCp866("Рейтинг"), LXW_CHART_BAR);
  for (const int column : {kClassFinalRatingColumn, kClassMeanRatingColumn}) AddSeries(chart, sheetName, at, column, kClassLabelColumns);
  chart_legend_set_position(chart, LXW_CHART_LEGEND_BOTTOM);
  const int rows = std::clamp(static_cast<int>(at.table().rows.size()) + kChartRows / 2, kChartRows, kMostChartRows);
  PlaceChart(sheet, at, 0, chart, rows);
  return {.count = 1, .rows = rows};
}

Charts AddCharts(lxw_workbook* workbook, lxw_worksheet* sheet, const std::string& sheetName, const Placement& at) {
  switch (at.sheet.charts) {
    case SheetCharts::kIndicators: return AddIndicatorCharts(workbook, sheet, sheetName, at);
    case SheetCharts::kHistory: return AddHistoryCharts(workbook, sheet, sheetName, at);
    case SheetCharts::kRatings: return AddRatingsChart(workbook, sheet, sheetName, at);
    case SheetCharts::kNone: break;
  }
  return {};
}

// A4 landscape at the scale that fits the sheet's columns into the page's
// width, and a page break before every chart that would not fit whole
// on what is left of its page (the spreadsheets break the table's rows
// themselves). A scale of our own, not the spreadsheets' fit to the
// page's width, as Excel leaves out manual page breaks then. The page is
// taken a little shorter than it is, for the spreadsheets' rounding.
void SetPrinting(lxw_worksheet* sheet, const Placement& at, const Charts& charts, double headHeight) {
  worksheet_set_paper(sheet, kPaperA4);
  worksheet_set_landscape(sheet);
  const double width = kColumnPoints * std::max(at.table().Columns(), 1);
  const int scale = std::clamp(static_cast<int>(100 * kPrintableWidth / width), kLeastPrintScale, 100);
  worksheet_set_print_scale(sheet, static_cast<std::uint16_t>(scale));
  const double page = kPrintableHeight * kPageMargin * 100 / scale;
  double used = std::fmod(headHeight + LXW_DEF_ROW_HEIGHT * (at.ChartsRow() - at.top - at.table().headerRows), page);
  std::vector<lxw_row_t> breaks;
  const double chart = LXW_DEF_ROW_HEIGHT * charts.rows;
  for (int c = 0; c < charts.count; ++c) {
    if (used + chart > page && used > 0) {
      breaks.push_back(static_cast<lxw_row_t>(at.ChartsRow() + c * kChartRows));
      used = 0;
    }
    used += chart;
  }
  breaks.push_back(0);  // the list's end
  worksheet_set_h_pagebreaks(sheet, breaks.data());
}

std::string MakeWorkbook(const Workbook& book, const std::string& path) {
  lxw_workbook* workbook = workbook_new(path.c_str());
  if (workbook == nullptr) return "the workbook cannot be made";
  const Formats formats(workbook);
  std::string title = Cp866ToUtf8(book.title), author = Cp866ToUtf8(book.author);
  lxw_doc_properties properties{};
  properties.title = title.data();
  properties.author = author.empty() ? nullptr : author.data();
  properties.subject = title.data();
  // Left at 0, libxlsxwriter would read the host's clock itself.
  properties.created = static_cast<decltype(properties.created)>(WallClockSeconds());
  workbook_set_properties(workbook, &properties);
  for (const Sheet& s : book.sheets) {
    const std::string name = Cp866ToUtf8(s.name);
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, name.c_str());
    if (sheet == nullptr) {
      workbook_close(workbook);
      return "no sheet can be named \"" + name + "\"";
    }
    const Placement at(s);
    if (!s.caption.empty()) worksheet_write_string(sheet, 0, 0, Cp866ToUtf8(s.caption).c_str(), formats.caption);
    WriteHead(sheet, at, formats);
    const double headHeight = SetHeadHeights(sheet, at);
    WriteRows(sheet, at, formats);
    worksheet_freeze_panes(sheet, at.BodyRow(0), 1);
    worksheet_set_column(sheet, 0, static_cast<lxw_col_t>(std::max(s.table.Columns() - 1, 0)), kColumnCharacters, nullptr);
    const Charts charts = AddCharts(workbook, sheet, name, at);
    SetPrinting(sheet, at, charts, at.top * LXW_DEF_ROW_HEIGHT + headHeight);
  }
  const lxw_error error = workbook_close(workbook);
  return error == LXW_NO_ERROR ? "" : lxw_strerror(error);
}
}  // namespace

std::string UniqueSheetName(const std::string& name, std::vector<std::string>& taken) {
  constexpr std::size_t kMostSheetName = 31;
  std::string plain;
  for (const char c : name) plain += std::string_view("[]:*?/\\").find(c) == std::string_view::npos ? c : '_';
  if (!plain.empty() && plain.front() == '\'') plain.front() = '_';
  if (!plain.empty() && plain.back() == '\'') plain.back() = '_';
  if (plain.empty()) plain = "_";
  // Letters of either case as one: Cyrillic ones through UTF-8 would need
  // a table; the ASCII ones and those of code page 866 fold here.
  auto folded = [](std::string text) {
    for (char& c : text) {
      const auto u = static_cast<unsigned char>(c);
      if (u >= 'a' && u <= 'z') c = static_cast<char>(u - 32);
      else if (u >= 0xA0 && u <= 0xAF) c = static_cast<char>(u - 0x20);
      else if (u >= 0xE0 && u <= 0xEF) c = static_cast<char>(u - 0x50);
    }
    return text;
  };
  auto free = [&](const std::string& candidate) {
    return std::none_of(taken.begin(), taken.end(), [&](const std::string& t) { return folded(t) == folded(candidate); });
  };
  std::string candidate = plain.substr(0, kMostSheetName);
  for (int n = 2; !free(candidate); ++n) {
    const std::string mark = " (" + std::to_string(n) + ")";
    candidate = plain.substr(0, kMostSheetName - mark.size()) + mark;
  }
  taken.push_back(candidate);
  return candidate;
}

std::string WorkbookBytes(const Workbook& book, const std::string& scratchDir, std::string& bytes) {
  // libxlsxwriter writes by a file name, which it opens as any name: a
  // directory of our own, which nobody else can enter, holds it.
  const std::string room = MakePrivateDirectory(scratchDir);
  if (room.empty()) return "no private directory can be made in " + scratchDir;
  std::string problem = MakeWorkbook(book, room + "/workbook.xlsx");
  if (problem.empty() && !ReadHostFileWhole(room + "/workbook.xlsx", kWorkbookLimit, bytes)) problem = "the workbook made cannot be read";
  RemoveHostDirectory(room);
  return problem;
}
