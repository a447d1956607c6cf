// The one navigation widget: a grid of captioned cells in which the cursor
// keys move a highlight and a caller-chosen set of keys ends the menu. Every
// cell is a panel; everything about the menu is the caller's data.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "platform/geometry.h"
#include "platform/graphics/graphics.h"

inline constexpr int kMaxGridColumns = 4;
inline constexpr int kMaxGridRows = 11;

struct MenuStyle {
  std::uint8_t redraw;  // draw every cell on entry; 0 when the grid is on screen
  std::uint8_t currentFill;
  std::uint8_t currentText;
  std::uint8_t otherFill;
  std::uint8_t otherText;
  std::uint8_t shadowWidth;
  std::uint8_t shadowColour;
  std::uint8_t font;
  std::uint8_t charSize;
  std::uint8_t textLeft;  // 0 centres the caption across its cell
  std::uint8_t textTop;   // 0 centres it vertically, else its top is textTop - 1 below the cell's
  std::uint8_t captionStride;
  std::uint8_t columns;   // 1 to 4
  std::uint8_t rows;      // 1 to 11
  std::uint8_t markedText;  // caption colour of a cell with state 2 or more, after a move
};

// The current cell's pattern, then the other cells'.
using CellPatterns = std::array<FillPattern, 2>;

// (left, right) of each column, (top, bottom) of each row; rows may have
// gaps between them.
struct GridCoords {
  std::array<std::array<std::int16_t, 2>, kMaxGridColumns> columns;
  std::array<std::array<std::int16_t, 2>, kMaxGridRows> rows;
};

// The title screen's lists: the current row light grey with black text,
// the others dark grey with green text, one column, the captions at 5, 3.
constexpr MenuStyle TitleListStyle(std::uint8_t captionStride, std::uint8_t rows) {
  return {.redraw = 1,
          .currentFill = 7,
          .currentText = 0,
          .otherFill = 8,
          .otherText = 10,
          .shadowWidth = 0,
          .shadowColour = 0,
          .font = 0,
          .charSize = 1,
          .textLeft = 5,
          .textTop = 3,
          .captionStride = captionStride,
          .columns = 1,
          .rows = rows,
          .markedText = 0};
}

// A set of key codes: plain characters and the scan codes of extended keys.
struct KeySet {
  std::array<std::uint8_t, 32> bits{};
  constexpr KeySet(std::initializer_list<std::uint8_t> codes) {
    for (const std::uint8_t c : codes) bits[c / 8] = static_cast<std::uint8_t>(bits[c / 8] | (1 << (c % 8)));
  }
  constexpr bool Has(std::uint8_t code) const { return (bits[code / 8] >> (code % 8)) & 1; }
};

// One byte per cell, four per row: 0 the cursor skips the cell, 1 ordinary,
// 2 or more marked.
using CellStateTable = std::array<std::uint8_t, kMaxGridRows * kMaxGridColumns>;
// The place of the cell in row r, column c (both from 1) in a CellStateTable.
constexpr std::size_t CellIndex(int r, int c) { return static_cast<std::size_t>((r - 1) * kMaxGridColumns + (c - 1)); }
inline constexpr CellStateTable kAllCellsOrdinary = [] {
  CellStateTable t{};
  t.fill(1);
  return t;
}();

Rect CellRect(std::uint8_t row, std::uint8_t col, std::uint8_t columns, const GridCoords& grid);

// Runs the menu from cell (row, col) until a key of endKeys; returns that
// key (a plain code or a scan code) with row and col on the cell that was
// current. captions: the caption of cell (r, c) starts
// ((r - 1) * columns + c - 1) * captionStride bytes after the first.
std::uint8_t RunListMenu(const MenuStyle& style, const CellPatterns& patterns, std::uint8_t& row, std::uint8_t& col,
                         const std::uint8_t* captions, const GridCoords& grid, const KeySet& endKeys,
                         const CellStateTable& states);
