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
    .window = {5, 3, 410, 333},
    .edge = 5,
    .otherEdge = 410,
    .direction = 1,
    .titleY = 13,
    .title = "БЮДЖЕТНО-НАЛОГОВАЯ ПОЛИТИКА"_cp,
    .rows = 7,
    .grid = {.columns = {{{210, 258}, {290, 363}}},
             .rows = {{{60, 71}, {81, 92}, {102, 113}, {123, 134}, {190, 201}, {211, 222}, {232, 243}}}},
    .labelX = 60,
    .labels = {{{"Налог с"_cp, "оборота"_cp},
                {"Налог на прибыль"_cp, "корпораций"_cp},
                {"Налог на"_cp, "прибыль банков"_cp},
                {"Подоходный"_cp, "налог"_cp},
                {"Государственные"_cp, "закупки"_cp},
                {"Трансфертные"_cp, "платежи"_cp},
                {"Возврат"_cp, "гос.долга"_cp}}},
    .groups = {{{.firstRow = 1, .lastColumn = 2, .heads = {"Ставка в %"_cp, " млрд $"_cp}},
                {.firstRow = 5, .lastColumn = 2, .heads = {"% от ВНП"_cp, " млрд $"_cp}}}},
    .sectors = {{180, 225}, {223, 272}},
    .arcs = {{180, 225}, {225, 270}, {180, 270}, {180, 270}},
};

inline const EditorLayout kMonetaryLayout = {
    .window = {251, 26, 635, 333},
    .edge = 635,
    .otherEdge = 251,
    .direction = -1,
    .titleY = 46,
    .title = "КРЕДИТНО-ДЕНЕЖНАЯ ПОЛИТИКА"_cp,
    .rows = 3,
    .grid = {.columns = {{{460, 508}, {535, 608}}}, .rows = {{{115, 126}, {166, 177}, {192, 203}}}},
    .labelX = 285,
    .labels = {{{"Денежная"_cp, "эмиссия"_cp},
                {"Норма резервирования"_cp, "банковских вкладов"_cp},
                {"Учетная"_cp, "ставка"_cp}}},
    .groups = {{{.firstRow = 1, .lastColumn = 2, .heads = {"% от ВНП"_cp, " млрд $"_cp}},
                {.firstRow = 2, .lastColumn = 1, .heads = {"%"_cp, ""}}}},
    .sectors = {{315, 360}, {268, 317}},
    .arcs = {{315, 360}, {270, 315}, {270, 360}, {270, 360}},
};

// The grid's cells and where they lead.
inline constexpr MenuStyle kGridStyle = {.redraw = 1,
                                         .currentFill = 4,
                                         .currentText = 14,
                                         .otherFill = 7,
                                         .otherText = 1,
                                         .shadowWidth = 0,
                                         .shadowColour = 0,
                                         .font = 0,
                                         .charSize = 1,
                                         .textLeft = 5,
                                         .textTop = 3,
                                         .captionStride = 9,
                                         .columns = 2,
                                         .rows = 7,
                                         .markedText = 0};
inline constexpr KeySet kGridEndKeys = {27, 32};

// The budget block of the fiscal editor: the bottoms of the two groups and
// the row of the deficit.
inline constexpr int kRevenueBottom = 134, kSpendingBottom = 243, kDeficitY = 282;
