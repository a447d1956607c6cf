#include "ui/list_menu.h"

#include <algorithm>
#include <optional>
#include <tuple>
#include <utility>

#include "platform/keys/keyboard.h"
#include "ui/panels.h"

namespace {
// Holds references to the caller's data, so it must not outlive the RunListMenu call that builds
// it.
struct Menu {
  const MenuStyle& style;
  const CellPatterns& patterns;
  const std::uint8_t* captions;
  const GridCoords& grid;
  const CellStateTable& states;
  int rows, columns;

  std::uint8_t State(int r, int c) const { return states[CellIndex(r, c)]; }

  void Draw(int r, int c, std::uint8_t fill, std::uint8_t text, const FillPattern& pattern) const {
    PanelStyle cell = {.fill = fill,
                       .textColour = text,
                       .shadowWidth = style.shadowWidth,
                       .shadowColour = style.shadowColour,
                       .font = style.font,
                       .charSize = style.charSize,
                       .textLeft = style.textLeft,
                       .marginTop = static_cast<std::uint8_t>(style.textTop == 0 ? kSpreadEvenly : style.textTop - 1),
                       .marginBottom = kSpreadEvenly,
                       .lineCount = 1,
                       .lineStride = 0};
    // Captions are packed by the menu's own column count, while CellIndex always counts four cells
    // to a row. With 3 columns and a stride of 16, cell (2, 3) starts at byte 16 * (1 * 3 + 2) =
    // 80.
    const std::uint8_t* caption = captions + std::size_t{style.captionStride} * ((r - 1) * columns + (c - 1));
    DrawPanel(CellRect(static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(columns),
                       grid),
              cell, pattern, caption);
  }

  // After a move: no fill when both fills are the same, so only the
  // captions change colour; marked cells keep their own caption colour.
  void Redraw(int r, int c, bool current) const {
    const bool sameFill = style.currentFill == style.otherFill;
    const std::uint8_t fill = sameFill ? kNoFill : current ? style.currentFill : style.otherFill;
    // The marked colour wins even when the cell is the current one.
    const std::uint8_t text = State(r, c) >= 2 ? style.markedText : current ? style.currentText : style.otherText;
    Draw(r, c, fill, text, patterns[current ? 0 : 1]);
  }
};

// One step in the key's direction, wrapping, then on past skipped cells;
// at most once around, so a line of skipped cells leads back to the start.
void Move(const Menu& m, std::uint8_t scanCode, int& r, int& c) {
  const int dr = scanCode == scan::kUp ? -1 : scanCode == scan::kDown ? 1 : 0;
  const int dc = scanCode == scan::kLeft ? -1 : scanCode == scan::kRight ? 1 : 0;
  const int steps = dr != 0 ? m.rows : m.columns;
  for (int i = 0; i < steps; ++i) {
    r = (r - 1 + dr + m.rows) % m.rows + 1;
    c = (c - 1 + dc + m.columns) % m.columns + 1;
    if (m.State(r, c) != 0) return;
  }
}
// The cell under a tap, when the cursor may stand on it.
std::optional<std::pair<int, int>> CellAt(const Menu& m, Point at) {
  for (int r = 1; r <= m.rows; ++r)
    for (int c = 1; c <= m.columns; ++c) {
      const Rect cell = CellRect(static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(c),
                                 static_cast<std::uint8_t>(m.columns), m.grid);
      if (m.State(r, c) != 0 && cell.Contains(at))
        return std::pair(r, c);
    }
  return std::nullopt;
}

// The key a tap on the current cell stands for: Enter, or Space where
// Space opens the cell and Enter ends nothing.
std::uint8_t ChoosingKey(const KeySet& endKeys) {
  return endKeys.Has(key::kEnter) || !endKeys.Has(key::kSpace) ? key::kEnter : key::kSpace;
}
}  // namespace

// Out-of-range positions are pulled to the nearest cell, so column 6 of 3 gives column 3. columns
// must be at least 1, as clamp needs an upper bound not below the lower one.
Rect CellRect(std::uint8_t row, std::uint8_t col, std::uint8_t columns, const GridCoords& grid) {
  const auto& x = grid.columns[static_cast<std::size_t>(std::clamp<int>(col, 1, std::min<int>(columns, kMaxGridColumns)) - 1)];
  const auto& y = grid.rows[static_cast<std::size_t>(std::clamp<int>(row, 1, kMaxGridRows) - 1)];
  return {x[0], y[0], x[1], y[1]};
}

std::uint8_t RunListMenu(const MenuStyle& style, const CellPatterns& patterns, std::uint8_t& row, std::uint8_t& col,
                         const std::uint8_t* captions, const GridCoords& grid, const KeySet& endKeys,
                         const CellStateTable& states) {
  const Menu m{style, patterns, captions, grid, states, std::clamp<int>(style.rows, 1, kMaxGridRows),
               std::clamp<int>(style.columns, 1, kMaxGridColumns)};
  int r = std::clamp<int>(row, 1, m.rows), c = std::clamp<int>(col, 1, m.columns);
  if (style.redraw != 0) {
    for (int i = 1; i <= m.rows; ++i)
      for (int j = 1; j <= m.columns; ++j) {
        const bool current = i == r && j == c;
        m.Draw(i, j, current ? style.currentFill : style.otherFill, current ? style.currentText : style.otherText,
               patterns[current ? 0 : 1]);
      }
  }
  while (KeyPressed()) ReadKey();  // keys typed ahead are thrown away
  for (;;) {
    std::uint8_t code = ReadKey();
    if (code == key::kExtended) {
      code = ReadKey();
      // A tap moves the cursor to its cell, and on the current one chooses it.
      const auto tapped = code == scan::kTap ? CellAt(m, LastTap()) : std::nullopt;
      int toRow = r, toCol = c;
      if (tapped && *tapped == std::pair(r, c)) code = ChoosingKey(endKeys);
      else if (tapped) std::tie(toRow, toCol) = *tapped;
      else if (code == scan::kUp || code == scan::kDown || code == scan::kLeft || code == scan::kRight)
        Move(m, code, toRow, toCol);
      if (toRow != r || toCol != c) {
        m.Redraw(r, c, false);
        r = toRow;
        c = toCol;
        m.Redraw(r, c, true);
      }
    }
    if (endKeys.Has(code)) {
      row = static_cast<std::uint8_t>(r);
      col = static_cast<std::uint8_t>(c);
      return code;
    }
  }
}
