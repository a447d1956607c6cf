/*
 * Runs the window where the player edits a month's fiscal or monetary instruments. RunPolicyEditor
 * loads a grid, formats it into cells, saves the background and draws the window, then alternates
 * between RunListMenu, which picks a cell, and EditCell, which takes a number for it. An Editor
 * carries the state through all of these, and the layout it refers to lets the same code serve
 * both modes. The game state is written once, on leaving, if anything was edited; until then the
 * forecast works on a copy.
 */
#include "policy/policy_editor.h"

#include <span>
#include <string>

#include "data/real48.h"
#include "platform/graphics/graphics.h"
#include "platform/heap.h"
#include "platform/keys/keyboard.h"
#include "policy/budget.h"
#include "policy/editor_layout.h"
#include "ui/hint_sets.h"
#include "ui/number_field.h"
#include "ui/panels.h"

namespace {
constexpr Rect kBadValueRect = {15, 135, 400, 185};
constexpr std::uint8_t kBadValueFlags = message_flag::kSaveUnder | message_flag::kOuterFrame |
                                        message_flag::kInnerFrame | message_flag::kWaitForKey;
constexpr int kWindowColour = 7, kValueColour = 1, kOutlineColour = 0;
constexpr int kForecastFiscalY = 306, kForecastMonetaryY = 290, kForecastWidth = 40 * 8;
constexpr int kCornerDepth = 64, kCornerWidth = 82;

using CellText = ShortString<8>;

struct Editor {
  const EditorLayout& layout;
  std::uint8_t mode;
  PolicyGrid grid;
  std::array<CellText, 2 * kFiscalRows> cells{};  // cell (r, c) at (r - 1) * 2 + c - 1
  CellStateTable states{};
  MenuStyle style = kGridStyle;
  BudgetFigures budget{};
  std::array<std::span<std::uint8_t>, 2> saved{};  // the upper and the lower half
  bool changed = false;

  bool Fiscal() const { return mode == policy_mode::kFiscal; }
  CellText& Cell(int r, int c) { return cells[static_cast<std::size_t>((r - 1) * 2 + c - 1)]; }
  int Left(int c) const { return layout.grid.columns[static_cast<std::size_t>(c - 1)][0]; }
  int Right(int c) const { return layout.grid.columns[static_cast<std::size_t>(c - 1)][1]; }
  int Top(int r) const { return layout.grid.rows[static_cast<std::size_t>(r - 1)][0]; }
  int Bottom(int r) const { return layout.grid.rows[static_cast<std::size_t>(r - 1)][1]; }
  // The corner's points lie along the window's bottom from its edge inward.
  Point Corner(int dx, int dyFromBottom) const {
    // The fiscal corner point 41 in and 64 up is (5 + 41, 333 - 64) = (46, 269); the monetary one
    // is mirrored to x 635 - 41 = 594.
    return {static_cast<std::int16_t>(layout.edge + dx * layout.direction),
            static_cast<std::int16_t>(layout.window.y2 - dyFromBottom)};
  }
};

void FormatCell(Editor& e, int r, int c) {
  const bool blank = !e.Fiscal() && r > 1 && c == 2;
  e.Cell(r, c) = blank ? CellText{} : CellText(c == 1 ? FormatRateCell(e.grid.rate[r]) : FormatAmountCell(e.grid.amount[r]));
}

void SetStates(Editor& e) {
  e.states.fill(0);
  for (int r = 1; r <= e.layout.rows; ++r)
    for (int c = 1; c <= 2; ++c) {
      // Fixed are the debt repayment, the tax revenues, which follow from their rates, and the
      // blank monetary cells. EditCell does not check this itself.
      const bool fixed = e.Fiscal() ? r == 7 || (r <= 4 && c == 2) : r > 1 && c == 2;
      e.states[CellIndex(r, c)] = fixed ? 0 : 1;
    }
}

// The two halves of the window's background, or none at all.
void SaveBackground(Editor& e, bool& screenLost) {
  const Rect& w = e.layout.window;
  // For the fiscal window the halves are rows 3 to 168 and 169 to 333. RestoreBackground works out
  // the same split again, so the two must agree.
  const int middle = (w.y1 + w.y2) / 2;
  const Rect halves[2] = {{w.x1, w.y1, w.x2, static_cast<std::int16_t>(middle)},
                          {w.x1, static_cast<std::int16_t>(middle + 1), w.x2, w.y2}};
  for (int i = 0; i < 2; ++i) {
    const Rect& h = halves[i];
    const std::size_t size = ImageSize(h.x1, h.y1, h.x2, h.y2);
    if (MaxAvail() < size) break;
    e.saved[i] = HeapAlloc(size);
    GetImage(h.x1, h.y1, h.x2, h.y2, e.saved[i]);
  }
  // The second half is tried after the first, so having it means having both. The first alone
  // could not restore the whole window, so it is freed.
  screenLost = e.saved[1].data() == nullptr;
  if (screenLost && e.saved[0].data() != nullptr) {
    HeapFree(e.saved[0]);
    e.saved[0] = {};
  }
}

void RestoreBackground(Editor& e) {
  if (e.saved[1].data() == nullptr) return;
  const Rect& w = e.layout.window;
  PutImage(w.x1, w.y1, e.saved[0]);
  PutImage(w.x1, (w.y1 + w.y2) / 2 + 1, e.saved[1]);
  HeapFree(e.saved[1]);
  HeapFree(e.saved[0]);
}

void DrawArc(const Point& centre, const AngleSpan& span) { Arc(centre.x, centre.y, span.start, span.end, kCornerRadius); }

void DrawWindow(const Editor& e) {
  const EditorLayout& l = e.layout;
  const Rect& w = l.window;
  const Point c1 = e.Corner(41, kCornerDepth), c2 = e.Corner(82, 32);
  SetColor(kWindowColour);
  SetFillPattern(SolidPattern, kWindowColour);
  // The bars leave the rolled corner open; the sectors and the polygon fill its inside. All fills
  // come before the outline, which they would otherwise paint over.
  Bar(w.x1, w.y1, w.x2, w.y2 - kCornerDepth);
  if (e.Fiscal()) Bar(w.x1 + kCornerWidth, w.y2 - kCornerDepth, w.x2, w.y2);
  else Bar(w.x1, w.y2 - kCornerDepth, w.x2 - kCornerWidth, w.y2);
  PieSlice(c1.x, c1.y, l.sectors[0].start, l.sectors[0].end, kCornerRadius);
  PieSlice(c2.x, c2.y, l.sectors[1].start, l.sectors[1].end, kCornerRadius);
  const Point polygon[] = {e.Corner(82, 64), c1, e.Corner(12, 42), e.Corner(53, 10), c2};
  FillPoly(polygon);
  DrawKeyHints(hint_sets::kPolicyGrid);
  SetColor(kOutlineColour);
  DrawArc(c1, l.arcs[0]);
  DrawArc(c2, l.arcs[1]);
  Line(polygon[2].x, polygon[2].y, polygon[3].x, polygon[3].y);
  DrawArc(c1, l.arcs[2]);
  DrawArc(c2, l.arcs[3]);
  // The outline starts above the corner, goes round the other three sides and stops where the
  // corner begins at the bottom.
  MoveTo(l.edge, w.y2 - kCornerDepth);
  LineTo(l.edge, w.y1);
  LineTo(l.otherEdge, w.y1);
  LineTo(l.otherEdge, w.y2);
  LineTo(l.edge + kCornerWidth * l.direction, w.y2);
}

// Sets no colour of its own: the text and rules come out in the outline colour DrawWindow left
// current, so it must run after it.
void DrawTexts(Editor& e) {
  const EditorLayout& l = e.layout;
  const int h = TextHeight("0");
  OutTextXY((l.window.x1 + l.window.x2 - TextWidth(l.title)) / 2, l.titleY, l.title);
  for (const GroupHeads& g : l.groups) {
    const int top = e.Top(g.firstRow);
    for (int c = 1; c <= 2; ++c) {
      const std::string_view head = g.heads[c - 1];
      OutTextXY((e.Left(c) + e.Right(c) - TextWidth(head)) / 2, top - h - 7, head);
    }
    Line(l.labelX, top - 5, e.Right(g.lastColumn) - 5, top - 5);
  }
  for (int r = 1; r <= l.rows; ++r) {
    const RowLabel& label = l.labels[static_cast<std::size_t>(r - 1)];
    OutTextXY(l.labelX, e.Top(r) - h + 6, label.first);
    OutTextXY(l.labelX, e.Bottom(r) - h + 2, label.second);
  }
}

// A budget text over a bar in the window's colour, or on the bare window.
void PutBudgetText(const Editor& e, int c, int y, const std::string& text, bool overBar) {
  // A new figure needs the old one wiped first; on the first drawing the window is still bare.
  if (overBar) {
    SetFillPattern(SolidPattern, kWindowColour);
    Bar(e.Left(c), y, e.Right(c), y + 8);
  }
  SetColor(kValueColour);
  OutTextXY(e.Left(c) + 5, y, text);
}

// Which totals an edit changes: the revenues' or the spending's, and the
// deficit always.
enum class Totals { All, Revenue, Spending };

void DrawBudget(const Editor& e, Totals which, bool overBars) {
  if (which != Totals::Spending) PutBudgetText(e, 2, kRevenueBottom + 9, FormatTotalAmount(e.budget.revenueAmount), overBars);
  if (which != Totals::Revenue) {
    PutBudgetText(e, 2, kSpendingBottom + 9, FormatTotalAmount(e.budget.spendingAmount), overBars);
    PutBudgetText(e, 1, kSpendingBottom + 9, FormatTotalShare(e.budget.spendingShare), overBars);
  }
  PutBudgetText(e, 2, kDeficitY, FormatTotalAmount(e.budget.deficitAmount), overBars);
  PutBudgetText(e, 1, kDeficitY, FormatTotalShare(e.budget.deficitShare), overBars);
}

void DrawBudgetBlock(const Editor& e) {
  const int labelX = e.layout.labelX, right = e.Right(2) - 5;
  static constexpr auto kTotal = "Всего гос."_cp;
  static constexpr auto kRevenues = "доходов"_cp;
  static constexpr auto kSpending = "расходов"_cp;
  const std::pair<int, std::string_view> totals[] = {{kRevenueBottom, kRevenues}, {kSpendingBottom, kSpending}};
  for (const auto& [bottom, what] : totals) {
    Line(labelX, bottom + 4, right, bottom + 4);
    OutTextXY(labelX, bottom + 9, std::string(kTotal.view()).append(what));
  }
  Line(labelX, kSpendingBottom + 33, right, kSpendingBottom + 33);
  Line(labelX, kSpendingBottom + 35, right, kSpendingBottom + 35);
  OutTextXY(labelX, kDeficitY, "Дефицит бюджета"_cp);
  // The labels and rules are drawn once; later edits repaint the figures alone, through
  // DrawBudget.
  DrawBudget(e, Totals::All, false);
}

ForecastLine forecastLine = nullptr;

// Under the budget of the fiscal editor, under the grid of the monetary one.
void DrawForecast(const Editor& e) {
  if (forecastLine == nullptr) return;
  // The edits are laid over a copy of the phase block, so the forecast sees them while the game
  // state keeps the old instruments.
  PhaseBlock instruments = gameState.phase;
  StorePolicyGridInto(e.grid, instruments);
  const int top = e.Fiscal() ? kForecastFiscalY : kForecastMonetaryY;
  SetFillPattern(SolidPattern, kWindowColour);
  // Clears room for forty characters, as the line is drawn again after an accepted edit.
  Bar(e.layout.labelX, top - 1, e.layout.labelX + kForecastWidth, top + 8);
  SetColor(kValueColour);
  OutTextXY(e.layout.labelX, top, forecastLine(instruments));
}

void RedrawCell(Editor& e, int r, int c) {
  FormatCell(e, r, c);
  SetFillPattern(SolidPattern, kWindowColour);
  Bar(e.Left(c), e.Top(r), e.Right(c), e.Bottom(r));
  SetColor(kValueColour);
  OutTextXY(e.Left(c) + 5, e.Top(r) + 2, e.Cell(r, c));
}

// Space on cell (r, c): the field stays open until its value passes.
void EditCell(Editor& e, int r, int c) {
  // The money emission alone may be typed with a minus, since money can also be withdrawn.
  const std::uint8_t kind = !e.Fiscal() && r == 1 ? field_kind::kSignedDecimal : field_kind::kDecimal;
  for (;;) {
    DrawKeyHints(hint_sets::kNumberField);
    FieldText text = e.Cell(r, c);
    EditNumber(e.Left(c) + 5, e.Top(r) + 2, SolidPattern, 4, 14, kind, c == 1 ? 5 : 8, text);
    e.Cell(r, c) = text;
    DrawKeyHints(hint_sets::kPolicyGrid);
    // The number goes into the grid before it is checked, because the check needs the other column
    // worked out. A refused one is still there when the field opens again, and the loop does not
    // end until a valid one replaces it.
    ApplyEdit(e.grid, r, c, ParseReal(text));
    // The reserve and discount rates have no second column and no limit here, so they skip the
    // redraw and the check.
    if (!e.Fiscal() && r > 1) break;
    if (RowIsValid(e.grid, r)) {
      // 3 - c is the other column: 1 gives 2 and 2 gives 1.
      RedrawCell(e, r, 3 - c);
      if (e.Fiscal()) {
        e.budget = ComputeBudgetFigures(e.grid);
        DrawBudget(e, r <= 4 ? Totals::Revenue : Totals::Spending, true);
      }
      break;
    }
    const ShortString<28> message = "Вы ввели неправильную ставку"_cp;
    ShowMessage(kBadValueFlags, kStandardFrameColour, kBadValueRect, kStandardMessageStyle, LineAddress(message));
  }
  DrawForecast(e);
  e.changed = true;
}
}  // namespace

// A null line turns the forecast off, as it is before the first call.
void SetForecastLine(ForecastLine line) { forecastLine = line; }

void RunPolicyEditor(std::uint8_t mode, bool& screenLost) {
  Editor e{mode == policy_mode::kFiscal ? kFiscalLayout : kMonetaryLayout, mode, LoadPolicyGrid(mode)};
  e.style.rows = static_cast<std::uint8_t>(e.layout.rows);
  for (int r = 1; r <= e.layout.rows; ++r)
    for (int c = 1; c <= 2; ++c) FormatCell(e, r, c);
  if (e.Fiscal()) e.budget = ComputeBudgetFigures(e.grid);
  SetStates(e);
  SetTextStyle(0, TextDirection::Horizontal, 1);
  // Has to come before DrawWindow, or the saved picture would be the editor itself.
  SaveBackground(e, screenLost);
  SetLineStyle(1);
  DrawWindow(e);
  DrawTexts(e);
  if (e.Fiscal()) DrawBudgetBlock(e);
  DrawForecast(e);
  std::uint8_t row = 1, col = 1;
  for (;;) {
    const std::uint8_t code = RunListMenu(e.style, SolidPatternPair, row, col, LineAddress(e.cells[0]),
                                          e.layout.grid, kGridEndKeys, e.states);
    // The first pass asks the menu for a redraw; after that RedrawCell keeps the dependent cells
    // current.
    e.style.redraw = 0;
    if (code == key::kEsc) break;
    EditCell(e, row, col);
  }
  RestoreBackground(e);
  // Esc keeps the edits rather than dropping them. With none, the store is skipped; in the fiscal
  // editor it would replace the stored tax amounts with those LoadPolicyGrid worked out.
  if (e.changed) StorePolicyGrid(e.grid);
}
