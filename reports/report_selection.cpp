/*
 * Opens the player's report file, runs either the decision history or a list of the other reports,
 * and closes the file at the end. The open file and the prefix travel together in one source
 * object that refers to the local report, so the pages must finish before the file is closed. In
 * the list, Enter shows a page and Esc leaves.
 */
#include "reports/report_selection.h"

#include <string>

#include "data/game_state.h"
#include "platform/graphics/graphics.h"
#include "platform/keys/keyboard.h"
#include "reports/report_page.h"
#include "ui/choice_panel.h"
#include "ui/hint_sets.h"
#include "ui/list_menu.h"
#include "ui/panels.h"
#include "ui/utilities.h"

namespace {
constexpr MenuStyle kListStyle = {.redraw = 1,
                                  .currentFill = 3,
                                  .currentText = 0,
                                  .otherFill = 7,
                                  .otherText = 0,
                                  .shadowWidth = 0,
                                  .shadowColour = 0,
                                  .font = 0,
                                  .charSize = 1,
                                  .textLeft = 10,
                                  .textTop = 4,
                                  .captionStride = sizeof(ShortString<28>),
                                  .columns = 1,
                                  .rows = 11,
                                  .markedText = 14};
// One column of eleven rows, each 15 pixels high, one for each report from 1 to 11. The frame
// below is derived from these numbers: 180 to 460 across and 50 to 265 down.
constexpr GridCoords kListGrid = {.columns = {{{200, 440}}},
                                  .rows = {{{85, 100}, {100, 115}, {115, 130}, {130, 145}, {145, 160}, {160, 175},
                                            {175, 190}, {190, 205}, {205, 220}, {220, 235}, {235, 250}}}};
constexpr KeySet kListEndKeys = {key::kEnter, key::kEsc};
constexpr auto kListHeading = "НАЦИОНАЛЬНЫЕ СЧЕТА"_cp;

// The list's frame: 20 pixels beside the column, 35 above the first row and
// 15 below the last.
constexpr Rect kFrame = {kListGrid.columns[0][0] - 20, kListGrid.rows[0][0] - 35, kListGrid.columns[0][1] + 20,
                         kListGrid.rows[10][1] + 15};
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
    // Declared outside the loop, so the list comes back with the last chosen report still current.
    std::uint8_t row = 1, col = 1, code = 0;
    do {
      // Drawn again on each pass, because a report page paints over the list.
      DrawChoicePanel(kFrame, kListHeading, hint_sets::kReportList);
      // The captions start at title 1, which makes the row number the report number: row 3 opens
      // report 3 without conversion.
      code = RunListMenu(kListStyle, SolidPatternPair, row, col, LineAddress(ReportTitles[1]), kListGrid,
                         kListEndKeys, kAllCellsOrdinary);
      if (code == key::kEnter) ReportPage(row, source);
    } while (code != key::kEsc);
  }
  CloseReportFile(report);
}
