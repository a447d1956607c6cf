// Filled polygons: the inside by scan lines, then the outline.
#include <algorithm>
#include <cmath>

#include "platform/graphics/graphics.h"
#include "platform/graphics/raster.h"

namespace {
struct Edge {
  int yTop, yBottom;  // rows yTop .. yBottom - 1 cross the edge
  double x, slope;    // x at row yTop, change per row
};
}  // namespace

// A row is inside where it crosses an odd number of edges; each edge covers
// the rows from its upper end down to just above its lower end, and a span
// takes the pixels whose centres lie between two crossings.
void FillPolygonInside(const std::vector<Point>& points) {
  std::vector<Edge> edges;
  const std::size_t n = points.size();
  for (std::size_t i = 0; i < n; ++i) {
    Point a = points[i], b = points[(i + 1) % n];
    if (a.y == b.y) continue;
    if (a.y > b.y) std::swap(a, b);
    const double slope = double(b.x - a.x) / double(b.y - a.y);
    edges.push_back({a.y, b.y, double(a.x), slope});
  }
  if (edges.empty()) return;
  std::sort(edges.begin(), edges.end(), [](const Edge& l, const Edge& r) { return l.yTop < r.yTop; });
  int yMax = edges[0].yBottom;
  for (const Edge& e : edges) yMax = std::max(yMax, e.yBottom);
  const int yFirst = std::max(edges[0].yTop, 0), yLast = std::min(yMax - 1, kMaxY);
  std::vector<const Edge*> active;
  std::vector<double> xs;
  std::size_t next = 0;
  for (int y = yFirst; y <= yLast; ++y) {
    while (next < edges.size() && edges[next].yTop <= y) active.push_back(&edges[next++]);
    std::erase_if(active, [y](const Edge* e) { return e->yBottom <= y; });
    xs.clear();
    for (const Edge* e : active) xs.push_back(e->x + (y - e->yTop) * e->slope);
    std::sort(xs.begin(), xs.end());
    for (std::size_t k = 0; k + 1 < xs.size(); k += 2)
      FillSpan(y, static_cast<int>(std::ceil(xs[k])), static_cast<int>(std::floor(xs[k + 1])));
  }
}

void FillPoly(std::span<const Point> points) {
  if (points.empty()) return;
  const std::vector<Point> closed(points.begin(), points.end());
  FillPolygonInside(closed);
  for (std::size_t i = 0; i < closed.size(); ++i) {
    const Point a = closed[i], b = closed[(i + 1) % closed.size()];
    Line(a.x, a.y, b.x, b.y);
  }
}
