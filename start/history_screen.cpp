/*
 * Draws the history screen from the newest records of the history file and waits for Esc.
 * DrawHistory reopens the file, and ReadCycles decodes the records into a ShownHistory along with
 * the range of each series. Charts and table both draw from that decoded copy, so the file can be
 * closed between them. A cycle keeps one index throughout, which ties its chart line to its colour
 * and table row.
 */
#include "start/history_screen.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>

#include "data/cycle_record.h"
#include "data/history_file.h"
#include "data/real48.h"
#include "graphs/plot_chart.h"
#include "platform/cp866.h"
#include "platform/graphics/graphics.h"
#include "platform/heap.h"
#include "platform/keys/keyboard.h"
#include "start/game_files.h"
#include "start/history_table.h"
#include "ui/hint_sets.h"
#include "ui/panels.h"
#include "ui/utilities.h"

namespace {
// The screen is laid out for five cycles: five colours, five table rows.
constexpr int kShownCycles = 5;
constexpr std::array<std::uint8_t, kShownCycles> kCycleColours = {11, 14, 9, 10, 12};

constexpr std::uint8_t kBackground = 5, kFrameFill = 7, kInk = 0;
constexpr auto kTitle = "История Президента"_cp;
constexpr int kTitleTop = 10, kNoteTop = 30;

// Held as a function and called again on each draw, so the text is the one current at that moment.
HistoryNote historyNote = nullptr;

void DrawNote() {
  if (historyNote == nullptr) return;
  const std::string note = historyNote();
  SetTextStyle(0, TextDirection::Horizontal, 1);
  OutTextXY((kMaxX - TextWidth(note)) / 2, kNoteTop, note);
}

constexpr std::array<Rect, kCycleSeries> kHistoryFrames = {{
    {60, 55, 305, 115},    // rating
    {375, 55, 620, 115},   // real GNP
    {60, 145, 305, 205},   // inflation
    {375, 145, 620, 205},  // unemployment
}};

constexpr AxisStyle kChartAxes = {.axisColour = 0,
                                  .axisThickness = 3,
                                  .minDecimals = 0,
                                  .valueFont = 0,
                                  .valueCharSize = 1,
                                  .timeFont = 0,
                                  .timeDirection = 1,
                                  .timeCharSize = 1,
                                  .labelEvery = 6,
                                  .gridLines = 1};
constexpr SeriesStyle kCycleLine = {.kind = ChartKind::Line,
                                    .colour = 0,  // the cycle's, when it is drawn
                                    .thickness = 2,
                                    .barOffset = 10,
                                    .animation = 0};
// Grid lines every six months and no text: every label is empty.
constexpr std::array<std::uint8_t, kCycleMonths> kNoTimeLabels{};

constexpr int kHeaderCells = 14;
// A header cell passes only the address of its first text, so the stride of 18 must match the
// spacing of the entries in kHistoryHeaderTexts.
constexpr PanelStyle kHeaderStyle = {.fill = 7,
                                     .textColour = 0,
                                     .shadowWidth = 0,
                                     .shadowColour = 0,
                                     .font = 0,
                                     .charSize = 1,
                                     .textLeft = 0,
                                     .marginTop = kSpreadEvenly,
                                     .marginBottom = kSpreadEvenly,
                                     .lineCount = 1,
                                     .lineStride = 18};

// Eleven vertical edges bound ten columns: cycle, months, then a start and end pair for each of
// the four indicators.
constexpr std::array<int, 11> kColumnX = {15, 85, 165, 220, 275, 330, 385, 440, 495, 560, 625};
// Top of the header, the divider under the indicator names, the bottom of the header, and the
// bottom of the table.
constexpr std::array<int, 4> kRowY = {220, 245, 265, 333};


// Only the first count cycles are filled, oldest first; minimum and maximum are indexed by series.
struct ShownHistory {
  std::array<CycleRecord, kShownCycles> cycles{};
  int count = 0;
  std::array<double, kCycleSeries> minimum{}, maximum{};
};

// The last five cycles of the history file (the screen has room for no
// more), each read through a heap block as a record of the file; the range
// of each series over their played months.
void ReadCycles(ShownHistory& h, std::array<std::span<std::uint8_t>, kShownCycles>& blocks) {
  const std::size_t records = FileSizeInRecords(historyFile);
  h.count = static_cast<int>(std::min<std::size_t>(records, kShownCycles));
  // With seven records this seeks to record 2 and reads 2 to 6; with three it seeks to 0 and reads
  // them all.
  SeekRecord(historyFile, records - static_cast<std::size_t>(h.count));
  // The limits start inverted so that the first played value replaces both. If no cycle has a
  // played month they stay inverted, but DrawCharts then plots nothing with them.
  h.minimum.fill(1e38);
  h.maximum.fill(-1e38);
  for (int n = 0; n < h.count; ++n) {
    if (MaxAvail() < kCycleRecordSize) ShowFatalMessage("Нехватка памяти!"_cp);
    // A reference into the caller's array, so that DrawHistory can free the block later.
    std::span<std::uint8_t>& block = blocks[static_cast<std::size_t>(n)];
    block = HeapAlloc(kCycleRecordSize);
    ReadRecords(historyFile, block, 1);
    const CycleRecord& cycle = h.cycles[static_cast<std::size_t>(n)] = DecodeCycleRecord(block.data());
    for (int s = 0; s < kCycleSeries; ++s)
      for (int m = 0; m < PlayedMonths(cycle); ++m) {
        const double v = cycle.series[static_cast<std::size_t>(s)][static_cast<std::size_t>(m)];
        h.minimum[static_cast<std::size_t>(s)] = std::min(h.minimum[static_cast<std::size_t>(s)], v);
        h.maximum[static_cast<std::size_t>(s)] = std::max(h.maximum[static_cast<std::size_t>(s)], v);
      }
  }
}

// One line per cycle on the scale of all of them. The axes, value labels
// and grid come with the first cycle that has a month to draw.
void DrawCharts(const ShownHistory& h) {
  SetFillSolid(kFrameFill);
  for (int k = 0; k < kCycleSeries; ++k) {
    const Rect& f = kHistoryFrames[static_cast<std::size_t>(k)];
    const std::string caption = HistoryChartCaption(k);
    SetTextStyle(0, TextDirection::Horizontal, 1);
    SetColor(kChartAxes.axisColour);
    OutTextXY((f.x1 + f.x2 - TextWidth(caption)) / 2, f.y1 - TextHeight(caption) - 3, caption);
    Bar(f.x1, f.y1, f.x2, f.y2);
    const ValueRange range = {h.minimum[static_cast<std::size_t>(k)], h.maximum[static_cast<std::size_t>(k)]};
    bool axesDrawn = false;
    for (int n = 0; n < h.count; ++n) {
      const CycleRecord& cycle = h.cycles[static_cast<std::size_t>(n)];
      // Without a played month the last month index passed below would be -1.
      if (PlayedMonths(cycle) == 0) continue;
      SeriesStyle line = kCycleLine;
      line.colour = kCycleColours[static_cast<std::size_t>(n)];
      // The time axis spans the full cycle while the line stops at the last played month: twelve
      // played months give index 11. The flag, rather than n == 0, picks who draws the axes,
      // because the first cycle may have been skipped.
      PlotChart(f, kChartAxes, line, kCycleMonths - 1, static_cast<std::int16_t>(PlayedMonths(cycle) - 1),
                axesDrawn ? 0 : 1, range, cycle.series[static_cast<std::size_t>(k)], kNoTimeLabels, kTickTable);
      axesDrawn = true;
    }
  }
}

void DrawTableLines() {
  SetColor(kInk);
  SetLineStyle(1);
  SetFillSolid(kFrameFill);
  // Fills only the body, and before the lines so that they stay visible; the header cells bring
  // their own fill.
  Bar(kColumnX[0], kRowY[2], kColumnX[10], kRowY[3]);
  for (std::size_t i = 0; i < kColumnX.size(); ++i) {
    // These edges separate "начало" from "конец", so they start below the indicator name that
    // spans both columns.
    const bool underIndicator = i == 3 || i == 5 || i == 7 || i == 9;
    Line(kColumnX[i], kRowY[underIndicator ? 1 : 0], kColumnX[i], kRowY[3]);
  }
  // The divider at j == 1 starts at the third edge, because the first two header cells run through
  // both rows.
  for (std::size_t j = 0; j < kRowY.size(); ++j) Line(kColumnX[j == 1 ? 2 : 0], kRowY[j], kColumnX[10], kRowY[j]);
}

// Cell i inside its lines: "Цикл" and the months over both header rows,
// the four indicators over two columns each, then "начало" and "конец".
Rect HeaderCell(int i) {
  // left and right are indices into kColumnX. Cell 2 gets edges 2 and 4, x 165 to 275, in the
  // upper row; cell 6 gets edges 2 and 3, x 165 to 220, in the lower one.
  int left, right, top = kRowY[0], bottom = kRowY[2];
  if (i < 2) {
    left = i;
    right = i + 1;
  } else if (i < 6) {
    left = 2 * i - 2;
    right = 2 * i;
    bottom = kRowY[1];
  } else {
    left = i - 4;
    right = i - 3;
    top = kRowY[1];
  }
  // One pixel inside on every side, since the panels are drawn after the lines and would otherwise
  // cover them.
  return {static_cast<std::int16_t>(kColumnX[static_cast<std::size_t>(left)] + 1), static_cast<std::int16_t>(top + 1),
          static_cast<std::int16_t>(kColumnX[static_cast<std::size_t>(right)] - 1), static_cast<std::int16_t>(bottom - 1)};
}

void DrawHeaderCells() {
  for (int i = 0; i < kHeaderCells; ++i) {
    PanelStyle style = kHeaderStyle;
    const int first = kHistoryHeaderStarts[static_cast<std::size_t>(i)], next = kHistoryHeaderStarts[static_cast<std::size_t>(i + 1)];
    // Cell 1 runs from text 1 to 4 and has three lines. The lower cells reuse texts 11 and 12, so
    // the difference can be negative: cell 7 gives 11 - 12 = -1, which is raised to one line.
    style.lineCount = static_cast<std::uint8_t>(MaxInt(1, static_cast<std::int16_t>(next - first)));
    DrawPanel(HeaderCell(i), style, SolidPattern, LineAddress(kHistoryHeaderTexts[static_cast<std::size_t>(first)]));
  }
}

void WriteRight(int right, int top, const std::string& text) { OutTextXY(right - TextWidth(text), top, text); }

// Row n (from 0): the cycle's colour, the months played, and the start and
// end of each indicator; a cycle without a played month shows no values.
void DrawRow(const CycleRecord& cycle, int n) {
  // With a text height of 8 the rows are 12 pixels apart, so row 2 starts at 265 + 7 + 24 = 296.
  const int rowTop = kRowY[2] + 7 + n * 3 * (TextHeight("0") / 2);
  // The mark covers the middle half of the first column, x 32 to 67. Its row step is a fixed 12,
  // which matches the text rows only while the text height is 8 or 9.
  const int markX = (3 * kColumnX[0] + kColumnX[1]) / 4, markY = kRowY[2] + 11 + 12 * n;
  SetColor(kCycleColours[static_cast<std::size_t>(n)]);
  Line(markX, markY, markX + (kColumnX[1] - kColumnX[0]) / 2, markY);
  SetColor(kHeaderStyle.textColour);
  const int months = PlayedMonths(cycle);
  WriteRight(kColumnX[2] - 14, rowTop, FormatReal(months, 2, 0, 2));
  if (months == 0) return;
  for (int i = 1; i <= 8; ++i) {
    // Values 1 and 2 belong to series 0, 7 and 8 to series 3; odd ones are the start, even ones
    // the end. Value i is right-aligned 4 pixels before edge i + 2, so value 1 ends at x 216.
    const int s = (i - 1) / 2;
    const HistoryValueFormat& f = kHistoryValueFormats[static_cast<std::size_t>(s)];
    const double value = i % 2 == 1 ? StartValue(cycle, s) : EndValue(cycle, s);
    WriteRight(kColumnX[static_cast<std::size_t>(i + 2)] - 4, rowTop, FormatReal(value, f.width, f.decimals, 27));
  }
}

void DrawTable(const ShownHistory& h) {
  DrawTableLines();
  DrawHeaderCells();
  // Set after the grid is drawn, so it affects the colour marks of the rows and not the table
  // lines.
  SetLineStyle(3);
  // DrawRow derives its row spacing from the current text height, so the style must be set before
  // the first row.
  SetTextStyle(0, TextDirection::Horizontal, 1);
  for (int n = 0; n < h.count; ++n) DrawRow(h.cycles[static_cast<std::size_t>(n)], n);
}
}  // namespace

void DrawHistory() {
  ReopenHistory();
  ShownHistory h;
  std::array<std::span<std::uint8_t>, kShownCycles> blocks{};
  ReadCycles(h, blocks);

  SetFillSolid(kBackground);
  Bar(0, 0, kMaxX, kMaxY - 12);
  SetColor(kInk);
  SetTextStyle(0, TextDirection::Horizontal, 2);
  OutTextXY((kMaxX - TextWidth(kTitle)) / 2, kTitleTop, kTitle);
  DrawNote();
  DrawKeyHints(hint_sets::kHistory);
  DrawCharts(h);
  // Everything needed has been decoded by now; the table reads only from h.
  CloseHistory();
  DrawTable(h);
  // Frees in reverse order of allocation. Only the first h.count blocks were allocated; the other
  // spans are still empty.
  for (int n = h.count - 1; n >= 0; --n) HeapFree(blocks[static_cast<std::size_t>(n)]);
}

void SetHistoryNote(HistoryNote note) { historyNote = note; }

void ShowHistory() {
  DrawHistory();
  // Other keys are read and dropped, so they do not remain for the screen that follows.
  while (ReadKey() != key::kEsc) {
  }
}
