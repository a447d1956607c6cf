// The two policy editors as data: the window with its rolled corner, the
// grid, the captions, the row labels and the budget block.
#pragma once

#include <array>
#include <cstdint>

#include "platform/cp866.h"
#include "platform/geometry.h"
#include "ui/list_menu.h"

struct RowLabel {
  ShortString<20> first;
  ShortString<20> second;
};

struct GroupHeads {
  int firstRow;                 // the group's first row
  int lastColumn;               // the column its rule reaches
  ShortString<10> heads[2];     // over columns 1 and 2
};

// Angles in degrees, counter-clockwise from east.
struct AngleSpan {
  int start, end;
};

struct EditorLayout {
  Rect window;
  int edge;       // x of the side with the rolled corner
  int otherEdge;
  int direction;  // +1 when the corner is on the left, -1 on the right
  int titleY;
  ShortString<30> title;
  int rows;
  GridCoords grid;
  int labelX;
  std::array<RowLabel, 7> labels;
  std::array<GroupHeads, 2> groups;
  // The rolled corner: a sector at each of its two centres, then black
  // arcs at the first and the second centre, its fold line, and once more
  // at the first and the second.
  AngleSpan sectors[2];
  AngleSpan arcs[4];
};

inline constexpr int kCornerRadius = 41;

inline const EditorLayout kFiscalLayout = {
    {5, 3, 410, 333}, 5, 410, 1, 13, "БЮДЖЕТНО-НАЛОГОВАЯ ПОЛИТИКА"_cp, 7,
    {{{{210, 258}, {290, 363}}},
     {{{60, 71}, {81, 92}, {102, 113}, {123, 134}, {190, 201}, {211, 222}, {232, 243}}}},
    60,
    {{{"Налог с"_cp, "оборота"_cp},
      {"Налог на прибыль"_cp, "корпораций"_cp},
      {"Налог на"_cp, "прибыль банков"_cp},
      {"Подоходный"_cp, "налог"_cp},
      {"Государственные"_cp, "закупки"_cp},
      {"Трансфертные"_cp, "платежи"_cp},
      {"Возврат"_cp, "гос.долга"_cp}}},
    {{{1, 2, {"Ставка в %"_cp, " млрд $"_cp}}, {5, 2, {"% от ВНП"_cp, " млрд $"_cp}}}},
    {{180, 225}, {223, 272}},
    {{180, 225}, {225, 270}, {180, 270}, {180, 270}},
};

inline const EditorLayout kMonetaryLayout = {
    {251, 26, 635, 333}, 635, 251, -1, 46, "КРЕДИТНО-ДЕНЕЖНАЯ ПОЛИТИКА"_cp, 3,
    {{{{460, 508}, {535, 608}}}, {{{115, 126}, {166, 177}, {192, 203}}}},
    285,
    {{{"Денежная"_cp, "эмиссия"_cp},
      {"Норма резервирования"_cp, "банковских вкладов"_cp},
      {"Учетная"_cp, "ставка"_cp}}},
    {{{1, 2, {"% от ВНП"_cp, " млрд $"_cp}}, {2, 1, {"%"_cp, ""}}}},
    {{315, 360}, {268, 317}},
    {{315, 360}, {270, 315}, {270, 360}, {270, 360}},
};

// The grid's cells and where they lead.
inline constexpr MenuStyle kGridStyle = {1, 4, 14, 7, 1, 0, 0, 0, 1, 5, 3, 9, 2, 7, 0};
inline constexpr KeySet kGridEndKeys = {27, 32};

// The budget block of the fiscal editor: the bottoms of the two groups and
// the row of the deficit.
inline constexpr int kRevenueBottom = 134, kSpendingBottom = 243, kDeficitY = 282;
