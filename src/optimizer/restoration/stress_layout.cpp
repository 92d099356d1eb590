#include "optimizer/restoration/stress_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace planwright::restoration {

namespace {

constexpr int kIterations = 300;
constexpr double kEdgeSlack = 1.0;           // feet between joined rooms
constexpr double kSpreadSlack = 1.0;         // feet between any two rooms
constexpr double kWidthPerSquareRoot = 1.2;  // program width over the root of its area
constexpr double kSettled = 1e-4;  // relative change of the stress that ends the iteration
constexpr double kCoincident = 1e-9;
constexpr double kGoldenAngle = 2.399963;  // radians
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// All-pairs graph distances (Floyd-Warshall); unreachable pairs stay infinite.
std::vector<double> graphDistances(int n, const std::vector<double>& radius,
                                   const std::vector<std::pair<int, int>>& edges) {
  std::vector<double> d(static_cast<size_t>(n) * n, kInfinity);
  for (int i = 0; i < n; ++i) d[i * n + i] = 0.0;
  for (const auto& [a, b] : edges) {
    const double length = radius[a] + radius[b] + kEdgeSlack;
    d[a * n + b] = d[b * n + a] = std::min(d[a * n + b], length);
  }
  for (int k = 0; k < n; ++k)
    for (int i = 0; i < n; ++i) {
      if (d[i * n + k] == kInfinity) continue;
      for (int j = 0; j < n; ++j)
        d[i * n + j] = std::min(d[i * n + j], d[i * n + k] + d[k * n + j]);
    }
  return d;
}

// Moves every pinned node to its side of the layout's bounding box (the
// projection step of a majorization with side constraints).
void holdPins(std::vector<Point>& p, const std::vector<double>& radius,
              const std::vector<int>& pins) {
  if (pins.empty()) return;
  double west = kInfinity, east = -kInfinity, south = kInfinity, north = -kInfinity;
  for (size_t i = 0; i < p.size(); ++i) {
    west = std::min(west, p[i].x - radius[i]);
    east = std::max(east, p[i].x + radius[i]);
    south = std::min(south, p[i].y - radius[i]);
    north = std::max(north, p[i].y + radius[i]);
  }
  for (size_t i = 0; i < p.size(); ++i) {
    if (pins[i] & pinOf(North)) p[i].y = north - radius[i];
    if (pins[i] & pinOf(South)) p[i].y = south + radius[i];
    if (pins[i] & pinOf(East)) p[i].x = east - radius[i];
    if (pins[i] & pinOf(West)) p[i].x = west + radius[i];
  }
}

}  // namespace

std::vector<Point> stressLayout(const std::vector<Point>& start, const std::vector<double>& radius,
                                const std::vector<std::pair<int, int>>& edges,
                                const std::vector<int>& pins) {
  const int n = static_cast<int>(start.size());
  std::vector<Point> p = start;
  if (n < 2) return p;
  std::vector<double> d = graphDistances(n, radius, edges);
  // No two rooms want to be further apart than the program is wide, so a
  // long chain of rooms folds up instead of running out of its boundary;
  // rooms of different components sit about that far apart.
  double area = 0.0;
  for (int i = 0; i < n; ++i) area += 4.0 * radius[i] * radius[i];
  const double width = kWidthPerSquareRoot * std::sqrt(area);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      if (i == j) continue;
      double& dij = d[i * n + j];
      dij = std::min(dij, width);
      dij = std::max(dij, radius[i] + radius[j] + kSpreadSlack);
    }

  Point mean;
  for (const Point& q : p) {
    mean.x += q.x / n;
    mean.y += q.y / n;
  }
  double previousStress = kInfinity;
  for (int iteration = 0; iteration < kIterations; ++iteration) {
    // The majorization step node by node, each from the others' latest
    // centres (Gauss-Seidel): x_i = sum_j w_ij (x_j + d_ij (x_i - x_j) /
    // |x_i - x_j|) / sum_j w_ij, with w_ij = d_ij^-2. Each step minimizes
    // the majorant in one node, so without pins the stress never grows.
    // Moving every node at once from the old centres (Jacobi) overshoots:
    // two rooms swing between a pile and twice their distance, and a pile
    // of two came back a pile.
    double stress = 0.0;
    for (int i = 0; i < n; ++i) {
      double sx = 0.0, sy = 0.0, sw = 0.0;
      for (int j = 0; j < n; ++j) {
        if (i == j) continue;
        const double dij = d[i * n + j];
        const double w = 1.0 / (dij * dij);
        double dx = p[i].x - p[j].x;
        double dy = p[i].y - p[j].y;
        double dist = std::hypot(dx, dy);
        if (dist < kCoincident) {
          // Coincident rooms part along a direction fixed by their indexes.
          const double angle =
              kGoldenAngle * std::min(i, j) + kGoldenAngle * kGoldenAngle * std::max(i, j);
          const double sign = i < j ? 1.0 : -1.0;
          dx = sign * std::cos(angle);
          dy = sign * std::sin(angle);
          dist = 1.0;
          stress += w * dij * dij;
        } else {
          stress += w * (dist - dij) * (dist - dij);
        }
        sx += w * (p[j].x + dij * dx / dist);
        sy += w * (p[j].y + dij * dy / dist);
        sw += w;
      }
      p[i] = Point{sx / sw, sy / sw};
    }
    holdPins(p, radius, pins);
    if (previousStress - stress < kSettled * stress) break;
    previousStress = stress;
  }
  Point after;
  for (const Point& q : p) {
    after.x += q.x / n;
    after.y += q.y / n;
  }
  for (Point& q : p) {
    q.x += mean.x - after.x;
    q.y += mean.y - after.y;
  }
  return p;
}

}  // namespace planwright::restoration
