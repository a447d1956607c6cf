/*
 * Draws a report as a table and lets the keyboard switch between its two pages. ReportPage owns
 * the view and the key loop; ShowFirstPage and TurnPage set the view's page and leave the painting
 * to DrawPage. The first drawing paints title, lines and captions, and later ones replace only
 * what differs between pages. Month names and values are placed by separate functions that must
 * step down the screen by the same amounts, or the rows no longer match.
 */
#include "reports/report_page.h"

#include <algorithm>
#include <string>

#include "data/game_state.h"
#include "data/month_labels.h"
#include "data/real48.h"
#include "platform/graphics/graphics.h"
#include "platform/keys/keyboard.h"
#include "ui/hint_sets.h"
#include "ui/panels.h"
#include "ui/utilities.h"

namespace {
constexpr std::uint8_t kTableColour = 11, kValueColour = 15, kBackgroundColour = 1;
constexpr PanelStyle kHeaderCellStyle = {.fill = kNoFill,
                                         .textColour = kTableColour,
                                         .shadowWidth = 0,
                                         .shadowColour = 0,
                                         .font = 0,
                                         .charSize = 1,
                                         .textLeft = 0,
                                         .marginTop = kSpreadEvenly,
                                         .marginBottom = kSpreadEvenly,
                                         .lineCount = 1,
                                         .lineStride = sizeof(ShortString<kCaptionLineLength>)};
constexpr auto kBillions = "( миллиарды долларов )"_cp;
constexpr std::size_t kPageMonths = 24;
// not-bug: a value of 17 digits and more before the point is cut to its
// first 16 characters (3.3E17 shows as 3300000000000000).
constexpr int kValueWidth = 6, kValueCapacity = 16;

// Uses the month count taken at opening, so the number of pages stays fixed while the report is
// shown. Exactly 24 months still make one page.
bool HasSecondPage(const ReportFile& report) { return report.months > kPageMonths; }

// The months of the page: one or two yearly blocks, the last running to
// month `last` of its year (the first to December when there are two).
struct PageMonths {
  int blocks = 0;
  // Zero-based month numbers. With a single block the second entry stays 0, which the sum in
  // DrawMonthColumn relies on.
  int last[2] = {0, 0};
};

PageMonths MonthsOf(const ReportView& view, const ReportFile& report) {
  // With 30 months, page 2 has 30 - 24 = 6 left; the inner minimum stops the subtraction from
  // wrapping below zero.
  const std::size_t shown = view.page == 1 ? report.months : report.months - std::min(report.months, kPageMonths);
  const int count = static_cast<int>(std::min(shown, kPageMonths));
  if (count == 0) return {};  // no complete month: an empty table
  const int q = count - 1;
  PageMonths m{q / 12 + 1, {11, 0}};
  // Overwrites the entry of the last block, which is the first one when there is only one. 15
  // months give q = 14, two blocks and last = {11, 2}; 6 months give one block and {5, 0}.
  m.last[m.blocks - 1] = q % 12;
  return m;
}

int LineHeight() { return TextHeight(MonthLabels[0]) + 1; }

// Room for 26 lines, two years and 24 months, with the rest shared among three gaps: one above
// each block and one below the second. From 70 to 325 with lines of 9 pixels, (255 - 234) / 3 + 1
// = 8.
int Gap(const ReportLayout& l) { return (l.Bottom() - l.HeaderBottom() - 26 * LineHeight()) / 3 + 1; }

void SetBackgroundFill() { SetFillPattern(HalftonePattern, kBackgroundColour); }

// Centred in the month column, one pixel right of the middle.
int MonthColumnX(const ReportLayout& l, std::string_view text) { return (l.x[0] + l.x[1] - TextWidth(text)) / 2 + 1; }

void DrawTitle(std::uint8_t k) {
  SetColor(kTableColour);
  SetTextStyle(0, TextDirection::Horizontal, 2);
  const std::string_view title = ReportTitles[k];
  OutTextXY((GetMaxX() - TextWidth(title)) / 2, 2, title);
  // Back to normal size before anything else is measured, because text widths and heights follow
  // the current style.
  SetTextStyle(0, TextDirection::Horizontal, 1);
  if (k >= 1) OutTextXY((GetMaxX() - TextWidth(kBillions)) / 2, 19, kBillions);
}

void DrawLines(const ReportLayout& l) {
  DrawFrame(l.Left(), l.Top(), l.Right(), l.Bottom(), kTableColour, 1);
  Line(l.Left(), l.HeaderBottom(), l.Right(), l.HeaderBottom());
  for (int s = 1; s < l.Columns(); ++s) Line(l.x[s], l.y[l.lineStart[s]], l.x[s], l.Bottom());
  for (int e = 0; e < l.extraLines; ++e) {
    const HeaderLine& h = l.extra[static_cast<std::size_t>(e)];
    Line(l.x[h.from], l.y[h.y], l.x[h.to], l.y[h.y]);
  }
}

void DrawHeaderCells(const ReportView& view) {
  const ReportLayout& l = view.Layout();
  for (int i = 0; i < view.header.count; ++i) {
    HeaderCell cell;
    if (!DecodeHeaderCell(view.header.records[static_cast<std::size_t>(i)], l, cell)) continue;
    CaptionLines lines;
    PanelStyle style = kHeaderCellStyle;
    style.lineCount = static_cast<std::uint8_t>(SplitCaption(cell.caption, lines));
    const Rect r = {static_cast<std::int16_t>(l.x[cell.left] + 2), static_cast<std::int16_t>(l.y[cell.top] + 2),
                    static_cast<std::int16_t>(l.x[cell.right] - 2), static_cast<std::int16_t>(l.y[cell.bottom] - 2)};
    // Only the first line's address is passed; the style's stride leads to the others, so the
    // lines must lie in one array.
    DrawPanel(r, style, SolidPattern, LineAddress(lines[0]));
  }
}

// not-bug: a value that starts less than two pixels right of its column's
// left line reaches past the blanked bar, and those pixels stay.
void BlankDataColumns(const ReportLayout& l) {
  SetBackgroundFill();
  // Starts at column 1, since DrawMonthColumn looks after column 0. The two-pixel inset spares the
  // table lines.
  for (int s = 1; s < l.Columns(); ++s) Bar(l.x[s] + 2, l.HeaderBottom() + 2, l.x[s + 1] - 2, l.Bottom() - 2);
}

std::string YearText(int year) {
  std::string text = std::to_string(year);
  return text.size() < 4 ? std::string(4 - text.size(), ' ') + text : text;
}

void DrawMonthColumn(const ReportView& view, const ReportFile& report, const PageMonths& months) {
  const ReportLayout& l = view.Layout();
  const int lh = LineHeight(), gap = Gap(l);
  int y = l.HeaderBottom();
  if (view.page == 2) {  // the names below the last month of the page go
    // Each block takes a gap, a year line and last + 1 month lines, hence two line heights plus
    // last. One block ending in June (5) puts this a gap and seven lines below the header.
    const int below = y + months.blocks * (2 * lh + gap) + (months.last[0] + months.last[1]) * lh;
    SetBackgroundFill();
    Bar(l.x[0] + 2, below, l.x[1] - 2, l.Bottom() - 2);
  }
  SetColor(kTableColour);
  for (int b = 0; b < months.blocks; ++b) {
    y += gap;
    // Page 2 starts two years on, so its second block shows baseYear + 3.
    const std::string year = YearText(gameState.baseYear + 2 * (view.page - 1) + b);
    const int x = MonthColumnX(l, year);
    if (HasSecondPage(report)) {  // the other page's year goes first
      SetBackgroundFill();
      Bar(x, y, x + TextWidth(year) - 1, y + TextHeight(year) - 1);
    }
    OutTextXY(x, y, year);
    y += lh;
    if (view.page == 2) {  // the names of page 1 stay
      // Steps over a full year even if the block is shorter; only the last block can be, and
      // nothing follows it.
      y += 12 * lh;
      continue;
    }
    for (int m = 0; m <= months.last[b]; ++m, y += lh) OutTextXY(MonthColumnX(l, MonthLabels[m]), y, MonthLabels[m]);
  }
}

void DrawValues(const ReportView& view, ReportFile& report, const PageMonths& months) {
  const ReportLayout& l = view.Layout();
  const int lh = LineHeight(), gap = Gap(l), columns = l.Columns();
  SetColor(kValueColour);
  int y = l.HeaderBottom();
  ReportRow row{};
  // Must precede the row reads, so that months cut off since opening show as zeros.
  MeasureReportFile(report);  // the months were counted when it was opened
  for (int b = 0; b < months.blocks; ++b) {
    y += gap + lh;
    for (int m = 0; m <= months.last[b]; ++m, y += lh) {
      // The record index counts from the file's start: page 2, second block, April is 24 + 12 + 3
      // = 39.
      ReadReportRow(report, kPageMonths * static_cast<std::size_t>(view.page - 1) + static_cast<std::size_t>(12 * b + m),
                    view.report, row);
      for (int c = 1; c < columns; ++c) {
        const std::string text = FormatReal(row[static_cast<std::size_t>(c - 1)], kValueWidth,
                                             l.decimals[static_cast<std::size_t>(c - 1)], kValueCapacity);
        const std::string_view shown = TrimSpaces(text, 1);
        // A value wider than its column starts just right of its left line.
        OutTextXY(std::max(l.x[c + 1] - TextWidth(shown) - 2, l.x[c] + 1), y, shown);
      }
    }
  }
}

void DrawPage(ReportView& view, ReportFile& report) {
  const ReportLayout& l = view.Layout();
  if (view.firstDrawing) {
    SetBackgroundFill();
    Bar(0, 0, GetMaxX(), GetMaxY() - 13);
    DrawKeyHints(hint_sets::kReportPage);
    DrawTitle(view.report);
    DrawLines(l);
    DrawHeaderCells(view);
    view.firstDrawing = false;
  } else {
    BlankDataColumns(l);
  }
  // Computed once and handed to both functions, so names and values cover the same months.
  const PageMonths months = MonthsOf(view, report);
  DrawMonthColumn(view, report, months);
  DrawValues(view, report, months);
}
}  // namespace

void ShowFirstPage(ReportView& view, const ReportSource& source) {
  if (ReadLayoutHeader(source.prefix, LayoutOf(view.report), view.header) != dos_error::kNone) {
    gameState.messageText = FileNotFoundText("Headers.Rep");
    ShowFatalMessage(gameState.messageText);
  }
  view.page = 1;
  // Forces the full painting even for a view that has been drawn before.
  view.firstDrawing = true;
  DrawPage(view, source.report);
}

void TurnPage(ReportView& view, ReportFile& report) {
  if (!HasSecondPage(report)) return;
  // Swaps 1 and 2.
  view.page = 3 - view.page;
  DrawPage(view, report);
}

void ReportPage(std::uint8_t k, const ReportSource& source) {
  ReportView view{k};
  ShowFirstPage(view, source);
  for (;;) {
    const std::uint8_t code = ReadKey();
    if (code == key::kEsc) return;
    if (code != key::kExtended) continue;
    // An extended key arrives as two codes. The second is read even when the key is of no use
    // here, or it would be taken for a key of its own.
    const std::uint8_t scanCode = ReadKey();
    if ((scanCode == scan::kPgDn && view.page == 1) || (scanCode == scan::kPgUp && view.page == 2))
      TurnPage(view, source.report);
  }
}
