/*
 * Alternates between choosing indicators and looking at their charts. Within a pass the list menu
 * returns on each end key: Enter toggles a mark and goes back to the menu, Esc leaves the screen,
 * and the remaining key has the graph file read and the charts drawn until a key is pressed. Marks
 * last for one pass, while the menu cell and the axis style carry over to the next. Cells,
 * captions and indicators share one row-by-row numbering, so the grid's two columns must stay in
 * step with IndicatorAt.
 */
#include "graphs/graph_screen.h"

#include <algorithm>
#include <array>
#include <string>

#include "data/game_state.h"
#include "graphs/chart_screen.h"
#include "graphs/graph_file.h"
#include "platform/files/files.h"
#include "platform/graphics/graphics.h"
#include "platform/keys/keyboard.h"
#include "ui/choice_panel.h"
#include "ui/hint_sets.h"
#include "ui/list_menu.h"
#include "ui/panels.h"

namespace {
using Caption = ShortString<34>;

constexpr MenuStyle kIndicatorMenuStyle = {.redraw = 1,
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
                                           .captionStride = sizeof(Caption),
                                           .columns = 2,
                                           .rows = 11,
                                           .markedText = 14};
// Each pair holds a near and a far edge. Rows are 15 pixels high and 20 apart: row index 10 runs
// from 265 to 280, which puts the panel's bottom at 290.
constexpr GridCoords kIndicatorGrid = [] {
  GridCoords g{};
  g.columns[0] = {35, 325};
  g.columns[1] = {335, 595};
  for (int r = 0; r < kMaxGridRows; ++r)
    g.rows[static_cast<std::size_t>(r)] = {static_cast<std::int16_t>(65 + 20 * r), static_cast<std::int16_t>(80 + 20 * r)};
  return g;
}();
// not-bug: F9 arrives as its scan code 67, so the plain "C" (67) shows the
// charts too.
constexpr KeySet kIndicatorEndKeys = {key::kEnter, key::kEsc, scan::kF9};
constexpr auto kTitle = "Г Р А Ф И К И"_cp;

// The panel: 15 pixels beside the columns, 35 above the first row and 10
// below the last.
constexpr Rect kPanel = {kIndicatorGrid.columns[0][0] - 15, kIndicatorGrid.rows[0][0] - 35,
                         kIndicatorGrid.columns[1][1] + 15, kIndicatorGrid.rows[10][1] + 10};

// The captions one after the other, as the list menu reads them.
constexpr std::array<Caption, kIndicatorCount> kCaptions = [] {
  std::array<Caption, kIndicatorCount> c{};
  for (std::size_t i = 0; i < c.size(); ++i) c[i] = GraphIndicators[i].caption;
  return c;
}();

constexpr std::uint8_t kMarked = 2;

// The indicators chosen in one pass, in the order they were marked, and
// the marks of their cells.
struct Choice {
  // Only the first count entries are valid. Append does not check for room, so callers must make
  // sure that count is below kMaxCharts.
  std::array<std::uint8_t, kMaxCharts> list{};
  int count = 0;
  CellStateTable states = kAllCellsOrdinary;

  std::span<const std::uint8_t> Chosen() const { return {list.data(), static_cast<std::size_t>(count)}; }
  void Append(std::uint8_t n) { list[static_cast<std::size_t>(count++)] = n; }
  void Remove(std::uint8_t n) {
    const auto end = list.begin() + count;
    // The later entries move up and keep their order: removing 9 from 5, 9, 2 leaves 5, 2. A
    // number not in the list leaves count alone.
    if (std::remove(list.begin(), end, n) != end) --count;
  }
};

// Row and column count from 1: row 3, column 2 gives (3 - 1) * 2 + 2 = 6.
std::uint8_t IndicatorAt(std::uint8_t row, std::uint8_t col) { return static_cast<std::uint8_t>((row - 1) * 2 + col); }

// Enter marks the cell's indicator (while fewer than four are), or unmarks
// a marked one, and writes the caption again in its new colour.
void ToggleMark(Choice& choice, std::uint8_t row, std::uint8_t col) {
  const std::uint8_t n = IndicatorAt(row, col);
  std::uint8_t& state = choice.states[CellIndex(row, col)];
  std::uint8_t colour = 0;
  // Tested before the limit, so that a mark can still be taken back when four are set; a fifth
  // mark changes nothing.
  if (state == kMarked) {
    choice.Remove(n);
    state = 1;
    colour = kIndicatorMenuStyle.currentText;
  } else if (choice.count < kMaxCharts) {
    choice.Append(n);
    state = kMarked;
    colour = kIndicatorMenuStyle.markedText;
  } else {
    return;
  }
  const Rect cell = CellRect(row, col, kIndicatorMenuStyle.columns, kIndicatorGrid);
  SetColor(colour);
  OutTextXY(cell.x1 + kIndicatorMenuStyle.textLeft, cell.y1 + kIndicatorMenuStyle.textTop - 1,
            kCaptions[static_cast<std::size_t>(n - 1)]);
}

void ReadGraphFileOrEnd(std::string_view prefix, GraphFile& graph) {
  if (ReadGraphFile(std::string(prefix).append("Graphs.prz"), graph) == dos_error::kNone) return;
  gameState.messageText = FileNotFoundText("Graphs.prz");
  ShowFatalMessage(gameState.messageText);
}
}  // namespace

void RunGraphScreen(std::string_view prefix) {
  std::uint8_t row = 1, col = 1;
  AxisStyle axis = kChartAxisStyle;
  for (;;) {
    DrawChoicePanel(kPanel, kTitle, hint_sets::kGraphChoice);
    Choice choice;
    // A fresh copy for each pass brings redraw back to 1 after the panel has been painted anew.
    MenuStyle style = kIndicatorMenuStyle;
    std::uint8_t code = 0;
    for (;;) {
      code = RunListMenu(style, SolidPatternPair, row, col, LineAddress(kCaptions[0]), kIndicatorGrid,
                         kIndicatorEndKeys, choice.states);
      style.redraw = 0;
      if (code != key::kEnter) break;
      ToggleMark(choice, row, col);
    }
    if (code == key::kEsc) return;
    // With nothing marked, the indicator of the current cell is charted alone.
    if (choice.count == 0) choice.Append(IndicatorAt(row, col));
    GraphFile graph;
    ReadGraphFileOrEnd(prefix, graph);
    DrawCharts(choice.Chosen(), graph, axis, kChartSeriesStyle);
    ReadKey();
  }
}
