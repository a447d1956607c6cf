/*
 * Turns a list of sheets into the bytes of an xlsx workbook by way of libxlsxwriter. WorkbookBytes
 * makes a private directory, has MakeWorkbook write the file there, reads it back and removes the
 * directory. For each sheet the head comes first, then the rows, then the charts, which hold no
 * numbers of their own but refer to cells by sheet name and position. The column arithmetic of the
 * charts must therefore match the layout of the tables they are given. Functions that can fail
 * return an empty string for success and a message otherwise.
 */
#include "tools/data_tool/workbook.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <array>

#include "graphs/graph_indicators.h"
#include "platform/cp866.h"
#include "platform/host_files.h"
#include "start/history_table.h"
#include "tools/data_tool/real48_text.h"

namespace {
constexpr std::size_t kWorkbookLimit = std::size_t{1} << 30;  // far more than any export
constexpr int kMaxDecimals = 11;                                // as FormatReal shows at most
constexpr int kChartRows = 16;                                  // the height of a chart, in rows

// The formats of a workbook: the head's cells, and a number format for
// each count of decimals.
struct Formats {
  // These pointers belong to the workbook, which frees them when it is closed; they must not be
  // used after that.
  lxw_format* head;
  std::array<lxw_format*, kMaxDecimals + 1> decimals;

  explicit Formats(lxw_workbook* workbook) : head(workbook_add_format(workbook)), decimals{} {
    format_set_bold(head);
    format_set_text_wrap(head);
    format_set_align(head, LXW_ALIGN_CENTER);
    // Horizontal and vertical alignment are kept separately by the library, so this second call
    // adds to the first and does not replace it.
    format_set_align(head, LXW_ALIGN_VERTICAL_CENTER);
    format_set_border(head, LXW_BORDER_THIN);
    for (int d = 0; d <= kMaxDecimals; ++d) {
      decimals[static_cast<std::size_t>(d)] = workbook_add_format(workbook);
      // 0 decimals give "0", 3 give "0.000"; the library copies the string, so a temporary is
      // enough.
      format_set_num_format(decimals[static_cast<std::size_t>(d)], (d == 0 ? std::string("0") : "0." + std::string(static_cast<std::size_t>(d), '0')).c_str());
    }
  }

  // A null format leaves the cell in the general format; a count outside the array is clamped, so
  // 12 decimals are shown as 11.
  lxw_format* Of(const Number& number) const {
    return number.decimals == kGeneralFormat ? nullptr : decimals[static_cast<std::size_t>(std::clamp(number.decimals, 0, kMaxDecimals))];
  }
};

// Spans end one past their last row and column, while the library counts both ends in: left 2 and
// right 4 become columns 2 to 3.
void WriteHead(lxw_worksheet* sheet, const Table& table, const Formats& formats) {
  for (const HeaderSpan& span : table.header) {
    const std::string caption = Cp866ToUtf8(span.caption);
    const auto top = static_cast<lxw_row_t>(span.top), bottom = static_cast<lxw_row_t>(span.bottom - 1);
    const auto left = static_cast<lxw_col_t>(span.left), right = static_cast<lxw_col_t>(span.right - 1);
    // The library refuses to merge a range of a single cell, so such a caption is written as a
    // plain string.
    if (top == bottom && left == right) worksheet_write_string(sheet, top, left, caption.c_str(), formats.head);
    else worksheet_merge_range(sheet, top, left, bottom, right, caption.c_str(), formats.head);
  }
}

void WriteRows(lxw_worksheet* sheet, const Table& table, const Formats& formats) {
  for (std::size_t r = 0; r < table.rows.size(); ++r)
    for (std::size_t c = 0; c < table.rows[r].size(); ++c) {
      const auto row = static_cast<lxw_row_t>(static_cast<std::size_t>(table.headerRows) + r);
      const auto column = static_cast<lxw_col_t>(c);
      const Cell& cell = table.rows[r][c];
      // The shortest decimal goes into the cell, so that 0.89999999999963620 appears as 0.9 even
      // in the general format. Empty texts leave their cell unwritten.
      if (const Number* number = std::get_if<Number>(&cell)) worksheet_write_number(sheet, row, column, ShortestReal48(number->value), formats.Of(*number));
      else if (const std::string& text = std::get<std::string>(cell); !text.empty())
        worksheet_write_string(sheet, row, column, Cp866ToUtf8(text).c_str(), nullptr);
    }
}

lxw_chart* LineChart(lxw_workbook* workbook, const std::string& title) {
  lxw_chart* chart = workbook_add_chart(workbook, LXW_CHART_LINE);
  chart_title_set_name(chart, Cp866ToUtf8(title).c_str());
  return chart;
}

// Below the table, the `index`-th chart of the sheet, once it has its series.
void PlaceChart(lxw_worksheet* sheet, const Table& table, int index, lxw_chart* chart) {
  // Rows count from 0. With 2 header rows and 24 months the table ends at row 25, the first chart
  // starts at row 28 and the second at row 44.
  const auto row = static_cast<lxw_row_t>(table.headerRows + static_cast<int>(table.rows.size()) + 2 + index * kChartRows);
  worksheet_insert_chart(sheet, row, 1, chart);
}

// A series of the values in `column`, its months the first column.
void AddSeries(lxw_chart* chart, const std::string& sheetName, const Table& table, int column, int months) {
  lxw_chart_series* series = chart_add_series(chart, nullptr, nullptr);
  // Both ends are included: 2 header rows and 12 months give rows 2 to 13. A table without months
  // still refers to one row, as the range would otherwise end before it begins.
  const auto first = static_cast<lxw_row_t>(table.headerRows), last = static_cast<lxw_row_t>(table.headerRows + std::max(months, 1) - 1);
  chart_series_set_categories(series, sheetName.c_str(), first, 0, last, 0);
  chart_series_set_values(series, sheetName.c_str(), first, static_cast<lxw_col_t>(column), last, static_cast<lxw_col_t>(column));
  // Named by the caption right above its column: a pair's legend, a cycle.
  chart_series_set_name_range(series, sheetName.c_str(), static_cast<lxw_row_t>(table.headerRows - 1), static_cast<lxw_col_t>(column));
}

void AddIndicatorCharts(lxw_workbook* workbook, lxw_worksheet* sheet, const std::string& sheetName, const Table& table) {
  const int months = static_cast<int>(table.rows.size());
  for (int n = 1; n <= kIndicatorCount; ++n) {
    lxw_chart* chart = LineChart(workbook, std::string(Indicator(n).caption.view()));
    // Column 0 holds the months, hence the 1; a paired indicator takes this column and the next.
    const int column = 1 + Indicator(n).position;
    AddSeries(chart, sheetName, table, column, months);
    // A single series needs no legend, since the chart's title already names it.
    if (IsPaired(n)) AddSeries(chart, sheetName, table, column + 1, months);
    else chart_legend_set_position(chart, LXW_CHART_LEGEND_NONE);
    PlaceChart(sheet, table, n - 1, chart);
  }
}

void AddHistoryCharts(lxw_workbook* workbook, lxw_worksheet* sheet, const std::string& sheetName, const Table& table) {
  // The columns after the months are grouped by indicator, with one column per cycle in each
  // group. For 3 cycles, s = 2 and n = 1 the column is 1 + 2 * 3 + 1 = 8.
  const int cycles = (table.Columns() - 1) / kCycleSeries;
  const int months = static_cast<int>(table.rows.size());
  // Without cycles no chart is made, as the library does not insert a chart that has no series.
  for (int s = 0; s < kCycleSeries && cycles > 0; ++s) {
    lxw_chart* chart = LineChart(workbook, HistoryChartCaption(s));
    for (int n = 0; n < cycles; ++n) AddSeries(chart, sheetName, table, 1 + s * cycles + n, months);
    PlaceChart(sheet, table, s, chart);
  }
}

std::string MakeWorkbook(const std::vector<Sheet>& sheets, const std::string& path) {
  lxw_workbook* workbook = workbook_new(path.c_str());
  if (workbook == nullptr) return "the workbook cannot be made";
  const Formats formats(workbook);
  for (const Sheet& s : sheets) {
    // The same converted name goes to the sheet and to its charts, whose references would point
    // nowhere if the two differed.
    const std::string name = Cp866ToUtf8(s.name);
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, name.c_str());
    // The library refuses names that are too long, contain characters a sheet name may not have,
    // or are already taken.
    if (sheet == nullptr) {
      // Closing is also what frees the workbook, so it is needed on this early return too.
      workbook_close(workbook);
      return "no sheet can be named \"" + name + "\"";
    }
    WriteHead(sheet, s.table, formats);
    WriteRows(sheet, s.table, formats);
    worksheet_freeze_panes(sheet, static_cast<lxw_row_t>(s.table.headerRows), 1);
    // The last column is inclusive; the lower bound of 0 keeps a table without columns from giving
    // a negative one.
    worksheet_set_column(sheet, 0, static_cast<lxw_col_t>(std::max(s.table.Columns() - 1, 0)), 14, nullptr);
    if (s.charts == SheetCharts::kIndicators) AddIndicatorCharts(workbook, sheet, name, s.table);
    if (s.charts == SheetCharts::kHistory) AddHistoryCharts(workbook, sheet, name, s.table);
  }
  // The file is put together and written only here, so this error also covers a full disk or a
  // path that cannot be opened.
  const lxw_error error = workbook_close(workbook);
  return error == LXW_NO_ERROR ? "" : lxw_strerror(error);
}
}  // namespace

std::string WorkbookBytes(const std::vector<Sheet>& sheets, const std::string& scratchDir, std::string& bytes) {
  // libxlsxwriter writes by a file name, which it opens as any name: a
  // directory of our own, which nobody else can enter, holds it.
  const std::string room = MakePrivateDirectory(scratchDir);
  if (room.empty()) return "no private directory can be made in " + scratchDir;
  std::string problem = MakeWorkbook(sheets, room + "/workbook.xlsx");
  if (problem.empty() && !ReadHostFileWhole(room + "/workbook.xlsx", kWorkbookLimit, bytes)) problem = "the workbook made cannot be read";
  // Reached whether or not the workbook was made, and only after its bytes have been read.
  RemoveHostDirectory(room);
  return problem;
}
