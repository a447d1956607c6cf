#include "reports/report_selection.h"

#include <string>

#include "data/game_state.h"
#include "platform/graphics.h"
#include "platform/key_queue.h"
#include "reports/report_page.h"
#include "ui/hint_sets.h"
#include "ui/list_menu.h"
#include "ui/panels.h"
#include "ui/utilities.h"

namespace {
constexpr MenuStyle kListStyle = {1, 3, 0, 7, 0, 0, 0, 0, 1, 10, 4, sizeof(ShortString<28>), 1, 11, 14};
constexpr GridCoords kListGrid = {{{{200, 440}}},
                                  {{{85, 100}, {100, 115}, {115, 130}, {130, 145}, {145, 160}, {160, 175},
                                    {175, 190}, {190, 205}, {205, 220}, {220, 235}, {235, 250}}}};
constexpr KeySet kListEndKeys = {key::kEnter, key::kEsc};
constexpr auto kListHeading = "НАЦИОНАЛЬНЫЕ СЧЕТА"_cp;
constexpr std::uint8_t kFrameColour = 0, kShadowColour = 8, kHeadingColour = 1;

// The list's frame: 20 pixels beside the column, 35 above the first row and
// 15 below the last.
constexpr Rect kFrame = {kListGrid.columns[0][0] - 20, kListGrid.rows[0][0] - 35, kListGrid.columns[0][1] + 20,
                         kListGrid.rows[10][1] + 15};

// A corner mark at (x, y): a leg of 10 pixels towards the corner from dy
// inside it, then one of 13 pixels inwards by dx.
void CornerMark(int x, int y, int dx, int dy) {
  Line(x, y + 10 * dy, x, y);
  Line(x, y, x + 13 * dx, y);
}

void DrawListScreen() {
  const Rect& f = kFrame;
  SetBkColor(0);
  SetTextStyle(0, TextDirection::Horizontal, 1);
  SetFillPattern(HalftonePattern, kListStyle.otherFill);
  Bar(0, 0, GetMaxX(), GetMaxY());
  SetFillSolid(kListStyle.otherFill);
  Bar(f.x1, f.y1, f.x2, f.y2);
  DrawFrame(f.x1, f.y1, f.x2, f.y2, kFrameColour, 1);
  SetFillSolid(kShadowColour);
  Bar(f.x2 + 1, f.y1 + 10, f.x2 + 10, f.y2 + 8);
  Bar(f.x1 + 10, f.y2 + 1, f.x2, f.y2 + 8);
  const int left = f.x1 + 4, top = f.y1 + 3, right = f.x2 - 4, bottom = f.y2 - 3;
  CornerMark(left, top, 1, 1);
  CornerMark(right, top, -1, 1);
  CornerMark(left, bottom, 1, -1);
  CornerMark(right, bottom, -1, -1);
  SetColor(kHeadingColour);
  OutTextXY((GetMaxX() - TextWidth(kListHeading)) / 2, top + 12, kListHeading);
  DrawKeyHints(hint_sets::kReportList);
}
}  // namespace

void ReportSelection(std::string_view prefix, std::string_view playerDir, std::uint8_t mode) {
  ReportFile report;
  if (OpenReportFile(report, std::string(prefix).append(playerDir).append("Reports.prz")) != dos_error::kNone) {
    gameState.messageText = FileNotFoundText("Reports.prz");
    ShowFatalMessage(gameState.messageText);
  }
  const ReportSource source{prefix, report};
  if (mode == report_mode::kDecisions) {
    ReportPage(0, source);
  } else {
    std::uint8_t row = 1, col = 1, code = 0;
    do {
      DrawListScreen();
      code = RunListMenu(kListStyle, SolidPatternPair, row, col, LineAddress(ReportTitles[1]), kListGrid,
                         kListEndKeys, kAllCellsOrdinary);
      if (code == key::kEnter) ReportPage(row, source);
    } while (code != key::kEsc);
  }
  CloseReportFile(report);
}
