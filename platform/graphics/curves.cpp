// Arcs, filled ellipses and filled sectors. Every vertical radius is the
// horizontal one times the display's aspect, rounded.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "platform/graphics/graphics.h"
#include "platform/graphics/raster.h"

namespace {
constexpr double kDegree = std::numbers::pi / 180.0;

// Halves away from the centre, so that curves are symmetric.
int Round(double v) { return static_cast<int>(std::round(v)); }
// Radii are 16-bit numbers, as every coordinate is.
int Radius(int radius) { return static_cast<int>(std::min<long long>(std::llabs(radius), 32767)); }
int Shortened(int radius) { return Round(Radius(radius) * kAspect); }

// Start and end in degrees with 0 <= start < 360 and start < end <= start + 360.
void NormaliseAngles(int startAngle, int endAngle, double& start, double& end) {
  start = ((startAngle % 360) + 360) % 360;
  end = ((endAngle % 360) + 360) % 360;
  if (end <= start) end += 360;
}

void PlotAll(const std::vector<Point>& points, std::uint8_t colour) {
  for (const Point p : points) Plot(p.x, p.y, colour);
}
}  // namespace

void ArcPoints(int x, int y, int rx, int ry, double startAngle, double endAngle, std::vector<Point>& out) {
  out.clear();
  auto add = [&](double cosine, double sine) {
    const Point p{static_cast<std::int16_t>(x + Round(rx * cosine)), static_cast<std::int16_t>(y - Round(ry * sine))};
    if (out.empty() || out.back().x != p.x || out.back().y != p.y) out.push_back(p);
  };
  // The ellipse is sampled at the same angles whatever the span, one step
  // per pixel of the larger radius, so that arcs and sectors of one centre
  // and radius share their pixels where their spans overlap.
  const int steps = std::max(8, static_cast<int>(std::ceil(2 * std::numbers::pi * std::max({rx, ry, 1}))));
  const double step = 360.0 / steps;
  const int first = static_cast<int>(std::floor(startAngle / step)) + 1;
  const int last = static_cast<int>(std::ceil(endAngle / step)) - 1;
  add(std::cos(startAngle * kDegree), std::sin(startAngle * kDegree));
  const double c = std::cos(step * kDegree), s = std::sin(step * kDegree);
  double cx = std::cos(first * step * kDegree), sy = std::sin(first * step * kDegree);
  for (int k = first; k <= last; ++k) {
    add(cx, sy);
    const double nx = cx * c - sy * s;
    sy = cx * s + sy * c;
    cx = nx;
  }
  add(std::cos(endAngle * kDegree), std::sin(endAngle * kDegree));
}

void Arc(int x, int y, int startAngle, int endAngle, int radius) {
  double start, end;
  NormaliseAngles(startAngle, endAngle, start, end);
  std::vector<Point> points;
  ArcPoints(x, y, Radius(radius), Shortened(radius), start, end, points);
  PlotAll(points, Gfx().colour);
}

void FillEllipse(int x, int y, int xRadius, int yRadius) {
  const int rx = Radius(xRadius), ry = Shortened(yRadius);
  for (int dy = -ry; dy <= ry; ++dy) {
    const double t = ry == 0 ? 0.0 : double(dy) / ry;
    const int half = Round(rx * std::sqrt(std::max(0.0, 1.0 - t * t)));
    FillSpan(y + dy, x - half, x + half);
  }
  std::vector<Point> outline;
  ArcPoints(x, y, rx, ry, 0, 360, outline);
  PlotAll(outline, Gfx().colour);
}

void PieSlice(int x, int y, int startAngle, int endAngle, int radius) {
  double start, end;
  NormaliseAngles(startAngle, endAngle, start, end);
  std::vector<Point> arc;
  ArcPoints(x, y, Radius(radius), Shortened(radius), start, end, arc);
  std::vector<Point> shape;
  shape.reserve(arc.size() + 1);
  shape.push_back({static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)});
  shape.insert(shape.end(), arc.begin(), arc.end());
  FillPolygonInside(shape);
  PlotAll(arc, Gfx().colour);
  Line(x, y, arc.front().x, arc.front().y);
  Line(x, y, arc.back().x, arc.back().y);
}
