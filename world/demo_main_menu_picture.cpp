// The main-menu picture: the President's office. The nine hot spots are
// labelled plates on the things in the room; the status board at the top
// left leaves the boxes the program fills with the date and the rating.
#include <cmath>
#include <numbers>
#include <string_view>

#include "platform/cp866.h"
#include "platform/graphics/graphics.h"
#include "platform/short_string.h"
#include "world/demo_pictures.h"
#include "world/picture_drawing.h"

namespace {
constexpr int kWallBottom = 149;
constexpr int kPanelBottom = 227;  // the wood panelling under the wall
constexpr int kFloorBottom = 303;
constexpr int kBarTop = 304;       // the bar of buttons 6 to 9
constexpr int kBarBottom = 336;    // rows below belong to the key hints

struct PlateLook {
  std::uint8_t fill, text, light, dark;
};

struct HotSpotDesign {
  PlateLook plain;
  ShortString<20> lines[2];
};

constexpr PlateLook kHighlighted = {.fill = 14, .text = 1, .light = 15, .dark = 6};
constexpr std::uint8_t kHighlightFrame = 12;

const HotSpotDesign kDesigns[9] = {
    {.plain = {.fill = 4, .text = 14, .light = 12, .dark = 0}, .lines = {"Указы"_cp, {}}},
    {.plain = {.fill = 2, .text = 14, .light = 10, .dark = 0}, .lines = {"Отчеты"_cp, {}}},
    {.plain = {.fill = 7, .text = 0, .light = 15, .dark = 8}, .lines = {"Бюджет"_cp, "и налоги"_cp}},
    {.plain = {.fill = 6, .text = 14, .light = 14, .dark = 0}, .lines = {"Кабинет Президента"_cp, {}}},
    {.plain = {.fill = 7, .text = 0, .light = 15, .dark = 8}, .lines = {"Деньги"_cp, "и кредит"_cp}},
    {.plain = {.fill = 7, .text = 0, .light = 15, .dark = 8}, .lines = {"Графики"_cp, {}}},
    {.plain = {.fill = 7, .text = 0, .light = 15, .dark = 8}, .lines = {"Конец"_cp, "месяца"_cp}},
    {.plain = {.fill = 7, .text = 0, .light = 15, .dark = 8}, .lines = {"Отставка"_cp, {}}},
    {.plain = {.fill = 7, .text = 0, .light = 15, .dark = 8}, .lines = {"Выход"_cp, {}}},
};

// A plate one pixel inside the hot spot with its one or two lines centred.
void DrawPlate(const Rect& spot, const HotSpotDesign& design, const PlateLook& look) {
  const Rect plate = R(spot.x1 + 1, spot.y1 + 1, spot.x2 - 1, spot.y2 - 1);
  FillBevelled(plate, look.fill, look.light, look.dark);
  const int lineCount = design.lines[1].empty() ? 1 : 2;
  const int textHeight = 8 * lineCount + 2 * (lineCount - 1);
  const int centreX = (spot.x1 + spot.x2 + 1) / 2;
  const int top = spot.y1 + (spot.Height() - textHeight) / 2;
  for (int i = 0; i < lineCount; ++i) TextCentred(centreX, top + 10 * i, design.lines[i].view(), 1, look.text);
}

void DrawRoom() {
  FillDithered(R(0, 0, kMaxX, kWallBottom), 3, 1);
  FillBox(R(0, kWallBottom + 1, kMaxX, kPanelBottom), 6);
  SetColor(0);
  SetLineStyle(1);
  Line(0, kWallBottom + 1, kMaxX, kWallBottom + 1);
  for (int x = 40; x < kMaxX; x += 80) {  // panels of the wainscot
    Outline(R(x - 30, kWallBottom + 10, x + 30, kPanelBottom - 10), 0);
    SetColor(14);
    Line(x - 29, kPanelBottom - 10, x + 30, kPanelBottom - 10);
    Line(x + 30, kWallBottom + 11, x + 30, kPanelBottom - 10);
  }
  FillBox(R(0, kPanelBottom + 1, kMaxX, kFloorBottom), 6);
  SetColor(0);
  for (int y = kPanelBottom + 8; y < kFloorBottom; y += 9) Line(0, y, kMaxX, y);
  const Point carpet[] = {P(150, kPanelBottom + 6), P(490, kPanelBottom + 6), P(580, kFloorBottom),
                          P(60, kFloorBottom)};
  FillShape(carpet, 4);
  const Point border[] = {P(160, kPanelBottom + 10), P(480, kPanelBottom + 10), P(560, kFloorBottom - 4),
                          P(80, kFloorBottom - 4)};
  SetColor(14);
  for (std::size_t i = 0; i < 4; ++i) Line(border[i].x, border[i].y, border[(i + 1) % 4].x, border[(i + 1) % 4].y);
}

// The window with the city at dusk, between two curtains.
void DrawWindow() {
  const Rect glass = R(236, 26, 404, 136);
  FillBevelled(R(228, 18, 412, 144), 15, 15, 8);
  FillBox(glass, 9);
  FillDithered(R(glass.x1, 96, glass.x2, glass.y2), 9, 11);
  const int tops[] = {92, 70, 84, 60, 78, 88, 66, 82, 94};
  for (int i = 0; i < 9; ++i) {
    const int x = glass.x1 + 19 * i;
    FillBox(R(x, tops[i], x + 16, glass.y2), i % 2 ? 1 : 8);
    for (int wy = tops[i] + 4; wy < glass.y2 - 4; wy += 8)
      for (int wx = x + 3; wx < x + 14; wx += 5)
        if ((wx * 7 + wy * 3) % 5 < 3) FillBox(R(wx, wy, wx + 1, wy + 2), 14);
  }
  const Point spire[] = {P(320, 36), P(326, 58), P(314, 58)};
  FillShape(spire, 8);
  FillBox(R(313, 58, 327, glass.y2), 8);
  Text(316, 62, "\x0F", 1, 12);  // the star on the tower
  FillBox(R(glass.x1, 80, glass.x2, 81), 7);
  FillBox(R(319, glass.y1, 320, glass.y2), 7);
  Outline(glass, 7);
  for (const int side : {-1, 1}) {  // curtains hang in folds
    const int outer = side < 0 ? 208 : 432, inner = side < 0 ? 238 : 402;
    const Point curtain[] = {P(outer, 10), P(inner, 10), P(inner - side * 8, 80), P(inner, 150),
                             P(outer, 150)};
    FillShape(curtain, 4);
    SetColor(12);
    for (int k = 1; k < 4; ++k) {
      const int x = outer + (inner - outer) * k / 4;
      Line(x, 12, x, 148);
    }
  }
  FillBox(R(200, 6, 440, 10), 14);
}

// The status board: date and year boxes, "ПРЕЗИДЕНТ", the rating box.
void DrawStatusBoard() {
  FillBevelled(R(3, 3, 206, 102), 8, 7, 0);
  FillBox(R(6, 6, 203, 99), 0);
  Outline(R(6, 6, 203, 99), 6);
  Text(11, 11, "Дата"_cp, 1, 7);
  FillBox(R(45, 10, 111, 19), 1);
  FillBox(R(140, 10, 173, 19), 1);
  Text(177, 11, "г."_cp, 1, 7);
  SetColor(6);
  Line(10, 27, 199, 27);
  TextShadowed(105, 36, "ПРЕЗИДЕНТ"_cp, 2, 14, 6);
  Line(10, 58, 199, 58);
  TextCentred(110, 65, "Рейтинг, %"_cp, 1, 7);
  FillBox(R(86, 78, 134, 94), 0);
}

// A wall shelf with the archive binders (items 1 and 2) and other books.
void DrawShelf() {
  FillBox(R(456, 61, 636, 65), 6);
  SetColor(14);
  Line(456, 61, 636, 61);
  SetColor(0);
  Line(456, 66, 636, 66);
  for (const int x : {466, 626}) {
    const Point bracket[] = {P(x, 66), P(x + 6, 66), P(x, 78)};
    FillShape(bracket, 0);
  }
  const int books[][3] = {{458, 36, 9}, {522, 40, 5}, {529, 34, 3}, {534, 44, 1}, {541, 38, 13}, {634, 42, 1}};
  for (const auto& b : books) {
    const int width = b[0] == 634 ? 2 : b[0] == 458 ? 7 : 5;
    FillBevelled(R(b[0], b[1], b[0] + width, 60), static_cast<std::uint8_t>(b[2]), 15, 0);
  }
  Oval(596, 22, 14, 14, 15, 0);  // the clock
  SetColor(0);
  Line(596, 22, 596, 15);
  Line(596, 22, 603, 22);
  SetColor(8);
  Arc(596, 22, 0, 360, 15);
}

// The flag on its stand to the left of the window.
void DrawFlagStand() {
  FillBox(R(146, 110, 148, 296), 7);
  Oval(147, 108, 3, 3, 14, 6);
  const Point foot[] = {P(136, 300), P(158, 300), P(152, 292), P(142, 292)};
  FillShape(foot, 8);
  DrawWavingFlag(149, 114, 52, 11, 3.0);
}

// The filing cabinet whose top drawer is item 3.
void DrawCabinet() {
  FillBevelled(R(8, 150, 118, 300), 8, 7, 0);
  FillBevelled(R(12, 154, 114, 181), 7, 15, 0);
  FillBevelled(R(12, 226, 114, 260), 7, 15, 0);
  FillBevelled(R(12, 264, 114, 296), 7, 15, 0);
  for (const int y : {166, 242, 279}) FillBevelled(R(53, y, 73, y + 4), 8, 15, 0);
  // a plant in a pot on top of the cabinet
  const int leaves[][3] = {{63, 136, 10}, {51, 128, 2}, {75, 126, 2}, {58, 116, 10}, {70, 108, 10}};
  for (const auto& l : leaves) Oval(l[0], l[1], 8, 11, static_cast<std::uint8_t>(l[2]), 2);
  const Point pot[] = {P(50, 136), P(76, 136), P(72, 149), P(54, 149)};
  FillShape(pot, 6);
  SetColor(14);
  Line(50, 136, 76, 136);
}

// The safe whose door plate is item 5, with its dial and handle.
void DrawSafe() {
  FillBevelled(R(505, 150, 609, 300), 8, 7, 0);
  FillBevelled(R(510, 186, 603, 296), 8, 7, 0);
  Oval(556, 256, 16, 16, 7, 0);
  Oval(556, 256, 6, 6, 15, 0);
  SetColor(0);
  for (int a = 0; a < 360; a += 45) {
    const double r = a * std::numbers::pi / 180;
    Line(556 + static_cast<int>(12 * std::cos(r)), 256 - static_cast<int>(9 * std::sin(r)),
         556 + static_cast<int>(15 * std::cos(r)), 256 - static_cast<int>(11 * std::sin(r)));
  }
  FillBevelled(R(584, 246, 590, 268), 7, 15, 0);
  Text(520, 160, "СЕЙФ"_cp, 1, 7);
}

// The chair behind the desk, the desk with its brass plate (item 4), a
// telephone and a lamp.
void DrawDesk() {
  Oval(320, 168, 36, 26, 4, 0);
  FillBox(R(284, 168, 356, 228), 4);
  SetColor(0);
  Line(284, 168, 284, 228);
  Line(356, 168, 356, 228);
  for (int y = 166; y < 226; y += 14)
    for (int x = 298; x < 350; x += 14) FillBox(R(x, y, x + 1, y + 1), 12);
  const Point top[] = {P(172, 226), P(468, 226), P(482, 240), P(158, 240)};
  FillShape(top, 6);
  SetColor(14);
  Line(172, 226, 468, 226);
  FillBevelled(R(158, 241, 482, 300), 6, 14, 0);
  Outline(R(168, 250, 232, 292), 0);
  Outline(R(448, 250, 472, 292), 0);
  FillBox(R(158, 300, 482, 302), 0);
  // telephone
  FillBevelled(R(186, 214, 226, 230), 4, 12, 0);
  Oval(206, 212, 22, 6, 12, 0);
  FillBevelled(R(198, 218, 214, 226), 15, 15, 8);
  // lamp
  FillBevelled(R(400, 226, 420, 230), 14, 15, 6);
  FillBox(R(409, 196, 411, 226), 14);
  const Point shade[] = {P(388, 196), P(432, 196), P(426, 184), P(394, 184)};
  FillShape(shade, 2);
  SetColor(10);
  Line(394, 184, 426, 184);
  // papers
  const Point papers[] = {P(250, 230), P(300, 228), P(304, 236), P(252, 238)};
  FillShape(papers, 15);
  SetColor(8);
  for (int k = 0; k < 3; ++k) Line(258, 231 + 2 * k, 296, 230 + 2 * k);
}

// A framed chart on the wall between the window and the safe.
void DrawWallChart() {
  FillBevelled(R(450, 92, 502, 140), 6, 14, 0);
  FillBox(R(454, 96, 498, 136), 15);
  const int heights[] = {10, 16, 13, 22, 28};
  for (int i = 0; i < 5; ++i) FillBox(R(458 + 8 * i, 132 - heights[i], 462 + 8 * i, 132), 9);
  SetColor(4);
  SetLineStyle(3);
  Line(458, 118, 474, 112);
  Line(474, 112, 482, 116);
  Line(482, 116, 496, 100);
  SetLineStyle(1);
}

void DrawButtonBar() {
  FillBevelled(R(0, kBarTop, kMaxX, kBarBottom), 8, 7, 0);
  TextCentred(325, 311, "Выбор раздела:"_cp, 1, 7);
  TextCentred(325, 323, "\x11 \x1E \x1F \x10  и Enter"_cp, 1, 14);
}
}  // namespace

void DrawMainMenuPicture() {
  ClearDevice();
  DrawRoom();
  DrawWindow();
  DrawStatusBoard();
  DrawShelf();
  DrawFlagStand();
  DrawCabinet();
  DrawSafe();
  DrawWallChart();
  DrawDesk();
  DrawButtonBar();
  for (std::size_t i = 0; i < HotSpots.size(); ++i)
    DrawPlate(HotSpots[i], kDesigns[i], kDesigns[i].plain);
}

void DrawHighlightedHotSpot(int item) {
  const Rect& spot = HotSpots[item - 1];
  Outline(spot, kHighlightFrame);
  DrawPlate(spot, kDesigns[item - 1], kHighlighted);
}
