#include "datatool/value_check.h"

#include <cmath>
#include <map>
#include <vector>

#include "data/game_state.h"
#include "data/real48.h"
#include "datatool/real48_text.h"
#include "graphs/graph_indicators.h"
#include "policy/budget.h"
#include "policy/editor_layout.h"
#include "ui/utilities.h"

namespace {
// Larger magnitudes are no finite value: the model writes an overflow as
// the largest six-byte real, and the screens search ranges from 1E38.
constexpr double kFiniteLimit = 1e38;
constexpr int kLargestWithdrawal = 164, kDebtRepaid = 155;
constexpr int kRateCellWidth = 5, kAmountCellWidth = 8;  // what the editors' cells show
constexpr int kWholeText = 64;                           // a capacity no cell text reaches

bool Finite(double value) { return std::fabs(value) <= kFiniteLimit; }

// The problems of each phase element, joined into one line each.
using ElementProblems = std::map<int, std::vector<std::string>>;

// "Налог с оборота, Ставка в %": a row of an editor and the head of its column.
std::string CellName(const EditorLayout& layout, int row, int column) {
  const RowLabel& label = layout.labels[static_cast<std::size_t>(row - 1)];
  const GroupHeads& group = layout.groups[row >= layout.groups[1].firstRow ? 1 : 0];
  return std::string(TrimSpaces(std::string(label.first.view()) + " " + std::string(label.second.view()), 3)) + ", " +
         std::string(TrimSpaces(group.heads[column - 1].view(), 3));
}

std::string EditorName(const EditorLayout& layout) {
  return &layout == &kFiscalLayout ? "the fiscal editor" : "the monetary editor";
}

// A cell that shows element `element` (or a figure derived from it): the
// text it shows, and whether that fits.
void CheckCell(ElementProblems& problems, int element, const EditorLayout& layout, int row, int column,
               const std::string& shown, double value, int decimals) {
  const int width = column == 1 ? kRateCellWidth : kAmountCellWidth;
  const std::string whole(TrimSpaces(FormatReal(value, 0, decimals, kWholeText), 3));
  if (static_cast<int>(whole.size()) <= width) return;
  std::string problem = EditorName(layout) + " shows \"" + std::string(TrimSpaces(shown, 3)) + "\" in its cell of " +
                        std::to_string(width) + " (" + CellName(layout, row, column) + ")";
  if (whole != TrimSpaces(shown, 3)) problem += ", the value has " + std::to_string(whole.size()) + " characters";
  problems[element].push_back(problem);
}

void CheckRateCell(ElementProblems& problems, int element, const EditorLayout& layout, int row, double rate) {
  CheckCell(problems, element, layout, row, 1, FormatRateCell(rate), rate * 100, RateCellDecimals(rate));
}

void CheckAmountCell(ElementProblems& problems, int element, const EditorLayout& layout, int row, double amount) {
  CheckCell(problems, element, layout, row, 2, FormatAmountCell(amount), amount * 1000, AmountCellDecimals(amount));
}

// The cells of both editors as they open on this phase.
void CheckCells(ElementProblems& problems) {
  const PolicyGrid fiscal = LoadPolicyGrid(policy_mode::kFiscal);
  for (int row = 1; row <= kFiscalRows; ++row) {
    // Rows 1 to 6 show elements 0 to 11; row 7 the repayment of the debt.
    const int rateElement = row == kFiscalRows ? kDebtRepaid : 2 * (row - 1);
    const int amountElement = row == kFiscalRows ? kDebtRepaid : rateElement + 1;
    CheckRateCell(problems, rateElement, kFiscalLayout, row, fiscal.rate[static_cast<std::size_t>(row)]);
    CheckAmountCell(problems, row <= 4 ? rateElement : amountElement, kFiscalLayout, row, fiscal.amount[static_cast<std::size_t>(row)]);
  }
  const PolicyGrid monetary = LoadPolicyGrid(policy_mode::kMonetary);
  CheckRateCell(problems, 12, kMonetaryLayout, 1, monetary.rate[1]);
  CheckAmountCell(problems, 13, kMonetaryLayout, 1, monetary.amount[1]);
  CheckRateCell(problems, 14, kMonetaryLayout, 2, monetary.rate[2]);
  CheckRateCell(problems, 15, kMonetaryLayout, 3, monetary.rate[3]);
}

// What the editors accept of an instrument, as they test a typed value:
// rates and shares in shown units, numbers without a sign where the field
// takes none.
void CheckAccepted(ElementProblems& problems, const PhaseBlock& p) {
  const auto range = [&](int element, double low, double high, const std::string& what) {
    if (!(p[element] >= low && p[element] <= high)) problems[element].push_back(what);
  };
  for (int row = 1; row <= 4; ++row)
    range(2 * (row - 1), 0, 1, "the fiscal editor accepts 0 to 100 (" + CellName(kFiscalLayout, row, 1) + ")");
  for (int row = 5; row <= 6; ++row) {
    range(2 * (row - 1), 0, 1, "the fiscal editor accepts 0 to 100 (" + CellName(kFiscalLayout, row, 1) + ")");
    range(2 * (row - 1) + 1, 0, HUGE_VAL, "the fiscal editor accepts no negative amount (" + CellName(kFiscalLayout, row, 2) + ")");
  }
  range(12, -p[kLargestWithdrawal], HUGE_VAL,
        "the monetary editor accepts no share below -100 times element 164, " + Real48Text(p[kLargestWithdrawal]) + " (" +
            CellName(kMonetaryLayout, 1, 1) + ")");
  range(14, 0, HUGE_VAL, "the monetary editor accepts no negative rate (" + CellName(kMonetaryLayout, 2, 1) + ")");
  range(15, 0, HUGE_VAL, "the monetary editor accepts no negative rate (" + CellName(kMonetaryLayout, 3, 1) + ")");
}

std::string ElementName(int element) { return "element " + std::to_string(element); }
}  // namespace

void CheckPhaseValues(Findings& out, const std::string& name, std::span<const std::uint8_t> phase) {
  PhaseBlock& p = gameState.phase;
  for (int i = 0; i < kPhaseElements; ++i) p[static_cast<std::size_t>(i)] = DecodeReal48At(&phase[6 * static_cast<std::size_t>(i)]);
  ElementProblems problems;
  for (const int element : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, kRatingElement})
    if (!Finite(p[element])) problems[element].push_back("beyond 1E38, no finite value");
  CheckAccepted(problems, p);
  CheckCells(problems);
  const double rating = p[kRatingElement];
  if (!(rating >= 0 && rating <= 1))
    problems[kRatingElement].push_back("the rating is a fraction from 0 to 1: the status panel shows \"" +
                                       FormatReal(rating * 100, 3, 0, 3) + "\"");
  for (const auto& [element, list] : problems) {
    std::string line = Real48Text(p[element]) + ":";
    for (const std::string& problem : list) line += (line.back() == ':' ? " " : "; ") + problem;
    AddFinding(out, name, ElementName(element), line);
  }
  // The elements no editor shows, each at its number.
  constexpr std::size_t kFirstOther = 16;
  CheckFiniteValues(out, name, phase.subspan(6 * kFirstOther, 6 * (kRatingElement - kFirstOther)), 6, "element", kFirstOther);
}

void CheckFiniteValues(Findings& out, const std::string& name, std::span<const std::uint8_t> bytes,
                       std::size_t recordSize, std::string_view unit, std::size_t firstNumber) {
  std::size_t count = 0, first = 0;
  for (std::size_t at = 0; at + 6 <= bytes.size(); at += 6)
    if (!Finite(DecodeReal48At(&bytes[at])) && count++ == 0) first = at;
  if (count == 0) return;
  const std::string where = std::string(unit) + " " + std::to_string(first / recordSize + firstNumber) +
                            (recordSize == 6 ? "" : ", value " + std::to_string(first % recordSize / 6 + 1));
  AddFinding(out, name, where,
             Real48Text(DecodeReal48At(&bytes[first])) + ", beyond 1E38: no finite value, and the screens search ranges from 1E38" +
                 (count > 1 ? " (" + std::to_string(count) + " such values)" : ""));
}

void CheckMonthsPlayed(Findings& out, const std::string& name, std::uint64_t months, int monthIndex) {
  const std::uint64_t played = static_cast<std::uint64_t>(monthIndex) + 1;
  if (months == 0 || months > kMaxGraphMonths || months == played) return;  // none and too many are told apart
  AddFinding(out, name, "",
             std::to_string(months) + " months, the player's month index " + std::to_string(monthIndex) + " has played " +
                 std::to_string(played) + ": the screens' last month is not the game's");
}
