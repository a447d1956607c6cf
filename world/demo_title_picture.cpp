// The title picture: the game's name between a waving flag and a globe,
// chart motifs at the sides of a calm middle, a double frame.
#include <cmath>
#include <numbers>

#include "platform/cp866.h"
#include "platform/graphics/graphics.h"
#include "ui/panels.h"
#include "world/demo_pictures.h"
#include "world/picture_drawing.h"

namespace {
constexpr int kHintRows = 13;
constexpr int kBottom = kMaxY - kHintRows;  // last row the picture owns

// The flag on a white pole with a gold knob.
void DrawFlag(int left, int top) {
  SetLineStyle(1);
  SetColor(15);
  Line(left - 4, top - 6, left - 4, top + 88);
  SetColor(7);
  Line(left - 3, top - 6, left - 3, top + 88);
  Line(left - 2, top - 6, left - 2, top + 88);
  Oval(left - 3, top - 8, 3, 4, 14, 6);
  DrawWavingFlag(left, top, 72, 16, 5.0);
}

// A circle of ocean with three continents and a grid of meridians.
void DrawGlobe(int cx, int cy, int radius) {
  const double ry = radius * kAspect;
  Oval(cx + 3, cy + 3, radius, radius, 1, 9);
  Oval(cx, cy, radius, radius, 9, 11);
  auto at = [&](double u, double v) { return P(std::lround(cx + u * radius), std::lround(cy + v * ry)); };
  const Point americas[] = {at(-0.55, -0.7), at(-0.2, -0.75), at(-0.1, -0.45), at(-0.35, -0.1),
                            at(-0.2, 0.2),   at(-0.3, 0.7),   at(-0.45, 0.55), at(-0.55, 0.1),
                            at(-0.75, -0.2), at(-0.8, -0.45)};
  const Point eurasia[] = {at(0.05, -0.8), at(0.55, -0.75), at(0.85, -0.4), at(0.8, -0.05),
                           at(0.5, 0.0),   at(0.3, -0.15),  at(0.1, -0.3)};
  const Point africa[] = {at(0.05, -0.05), at(0.35, 0.05), at(0.4, 0.35), at(0.2, 0.75), at(0.05, 0.4)};
  SetFillSolid(2);
  SetColor(10);
  FillPoly(americas);
  FillPoly(eurasia);
  FillPoly(africa);
  SetColor(11);
  for (double k : {-0.66, 0.0, 0.66}) {  // meridians: half ellipses of narrowing width
    Point previous = at(0, -1);
    for (int step = 1; step <= 24; ++step) {
      const double t = std::numbers::pi * step / 24 - std::numbers::pi / 2;
      const Point p = at(k * std::cos(t), std::sin(t));
      Line(previous.x, previous.y, p.x, p.y);
      previous = p;
    }
  }
  for (double v : {-0.5, 0.0, 0.5}) {  // parallels
    const double half = std::sqrt(1 - v * v);
    const Point a = at(-half, v), b = at(half, v);
    Line(a.x, a.y, b.x, b.y);
  }
  Arc(cx, cy, 0, 360, radius);
}

// A bar with a darker side face and a white top face, depth pixels deep.
void DrawSolidBar(int x1, int y1, int x2, int y2, int depth, std::uint8_t face, std::uint8_t side) {
  const Point sideFace[] = {P(x2, y1), P(x2 + depth, y1 - depth), P(x2 + depth, y2 - depth), P(x2, y2)};
  const Point topFace[] = {P(x1, y1), P(x1 + depth, y1 - depth), P(x2 + depth, y1 - depth), P(x2, y1)};
  FillShape(sideFace, side);
  FillShape(topFace, 15);
  FillBox(R(x1, y1, x2, y2), face);
}

// Rising bars on a pair of axes, with a trend arrow over them.
void DrawBarChart(int left, int bottom) {
  SetLineStyle(1);
  SetColor(7);
  Line(left, bottom, left + 76, bottom);
  Line(left, bottom, left, bottom - 150);
  const std::uint8_t faces[5] = {12, 14, 10, 11, 13};
  const std::uint8_t sides[5] = {4, 6, 2, 3, 5};
  for (int i = 0; i < 5; ++i) {
    const int x = left + 5 + 14 * i;
    DrawSolidBar(x, bottom - 22 - 24 * i, x + 8, bottom - 1, 4, faces[i], sides[i]);
  }
  SetColor(15);
  SetLineStyle(3);
  Line(left + 6, bottom - 48, left + 64, bottom - 140);
  SetLineStyle(1);
  const Point head[] = {P(left + 72, bottom - 150), P(left + 57, bottom - 141), P(left + 68, bottom - 132)};
  FillShape(head, 15);
}

// A pie of four sectors over a small line graph on a grid.
void DrawPieAndLine(int left, int top) {
  const int cx = left + 40, cy = top + 36;
  const int bounds[5] = {0, 130, 210, 300, 360};
  const std::uint8_t colours[4] = {12, 14, 10, 11};
  for (int i = 0; i < 4; ++i) {
    SetFillSolid(colours[i]);
    SetColor(0);
    PieSlice(cx, cy, bounds[i], bounds[i + 1], 34);
  }
  const int gridTop = top + 82, gridBottom = top + 160;
  SetColor(8);
  for (int y = gridTop; y <= gridBottom; y += 13) Line(left, y, left + 78, y);
  for (int x = left; x <= left + 78; x += 13) Line(x, gridTop, x, gridBottom);
  const int values[7] = {40, 52, 34, 58, 49, 66, 72};
  SetColor(14);
  SetLineStyle(3);
  for (int i = 0; i + 1 < 7; ++i)
    Line(left + 13 * i, gridBottom - values[i], left + 13 * (i + 1), gridBottom - values[i + 1]);
  SetLineStyle(1);
}

// Two gold rules with a diamond between them.
void DrawOrnament(int cx, int y) {
  SetLineStyle(1);
  SetColor(14);
  Line(cx - 150, y, cx - 10, y);
  Line(cx + 10, y, cx + 150, y);
  SetColor(6);
  Line(cx - 149, y + 1, cx - 9, y + 1);
  Line(cx + 11, y + 1, cx + 151, y + 1);
  Text(cx - 4, y - 4, "\x04", 1, 14);
}

void DrawFrame() {
  Outline({2, 2, kMaxX - 2, kBottom - 2}, 14);
  Outline({5, 5, kMaxX - 5, kBottom - 5}, 6);
  Outline({7, 7, kMaxX - 7, kBottom - 7}, 3);
}
}  // namespace

void DrawTitlePicture() {
  ClearDevice();
  FillBox({8, 8, kMaxX - 8, 114}, 1);
  SetFillPattern(HalftonePattern, 1);
  Bar(8, 115, kMaxX - 8, kBottom - 8);
  FillBox({8, 115, kMaxX - 8, 116}, 9);
  FillBox({8, 300, kMaxX - 8, 301}, 9);
  FillBox({8, 302, kMaxX - 8, kBottom - 8}, 1);
  DrawFrame();

  DrawFlag(36, 26);
  DrawGlobe(572, 60, 42);
  TextShadowed(320, 22, "МАКРОЭКОНОМИКА"_cp, 3, 14, 4);
  DrawOrnament(320, 51);
  TextShadowed(320, 58, "Деловая игра \"Президент\""_cp, 2, 15, 8);
  TextCentred(320, 88, "Модель экономики страны: налоги, бюджет, деньги"_cp, 1, 11);

  DrawBarChart(16, 292);
  DrawPieAndLine(548, 128);

  TextCentred(320, 308, "Страна ждет Ваших решений, господин Президент!"_cp, 1, 15);
  TextCentred(320, 320, "Версия 1.0  ·  1993"_cp, 1, 7);
}
