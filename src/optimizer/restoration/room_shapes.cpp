#include "optimizer/restoration/room_shapes.h"

#include <algorithm>
#include <cmath>

namespace planwright::restoration {

namespace {

constexpr double kLeastAspect = 0.5;
constexpr double kMostAspect = 2.0;
// Below this a side is taken as collapsed: no proportions to keep.
constexpr double kCollapsedSide = 1.0;
// The area kept above a minimum area, relative and absolute.
constexpr double kAreaMargin = 1e-3;
constexpr double kAreaMarginAbsolute = 0.1;

ShapeLimits shapeOf(const PlacedRect& r, const Box& now) {
  double aspect = 1.0;
  if (now.size(kAxisX) > kCollapsedSide && now.size(kAxisY) > kCollapsedSide) {
    aspect = std::clamp(now.size(kAxisX) / now.size(kAxisY), kLeastAspect, kMostAspect);
  }
  const double area = r.minArea > 0.0 ? r.minArea * (1 + kAreaMargin) + kAreaMarginAbsolute : 0.0;
  ShapeLimits s;
  const double side[kAxes] = {std::sqrt(area * aspect), std::sqrt(area / aspect)};
  for (int axis = 0; axis < kAxes; ++axis) {
    s.least[axis] = std::max(side[axis], r.minSize[axis] + kRowMargin);
    s.most[axis] = r.maxSize[axis] - kRowMargin;
  }
  for (int axis = 0; axis < kAxes; ++axis) {
    // Too long for its limit only because of its proportions: longer the
    // other way, keeping the area. A minimum above the maximum stays: no
    // shape meets it, and the placement reports the conflict.
    if (s.least[axis] > s.most[axis] && r.minSize[axis] + kRowMargin <= s.most[axis]) {
      s.least[axis] = s.most[axis];
      s.least[1 - axis] = std::max(s.least[1 - axis], area / s.least[axis]);
    }
  }
  if (r.leastRatio > 0.0) {
    // The shorter side at least ratio times the longer (and a little more,
    // for the caps below): a minimum side well above the area's makes the
    // room long, and without this its other side would cap it below that
    // minimum, a conflict no arrangement could resolve.
    const int shorter = s.least[kAxisX] < s.least[kAxisY] ? kAxisX : kAxisY;
    s.least[shorter] =
        std::max(s.least[shorter], r.leastRatio * (s.least[1 - shorter] + 2 * kRowMargin));
    for (int axis = 0; axis < kAxes; ++axis) {
      s.most[axis] = std::min(s.most[axis], s.least[1 - axis] / r.leastRatio - kRowMargin);
    }
  }
  return s;
}

}  // namespace

std::vector<ShapeLimits> chooseShapes(const LayoutProgram& p, const std::vector<Box>& current) {
  std::vector<ShapeLimits> shapes;
  shapes.reserve(p.rects.size());
  for (size_t k = 0; k < p.rects.size(); ++k) shapes.push_back(shapeOf(p.rects[k], current[k]));
  return shapes;
}

void addShapeRows(const std::vector<ShapeLimits>& shapes, std::vector<DifferenceRow> rows[]) {
  for (int k = 0; k < static_cast<int>(shapes.size()); ++k) {
    for (int axis = 0; axis < kAxes; ++axis) {
      rows[axis].push_back(DifferenceRow{lowEdge(k), highEdge(k), shapes[k].least[axis], -1});
      if (shapes[k].most[axis] < kUnbounded / 2) {
        rows[axis].push_back(DifferenceRow{highEdge(k), lowEdge(k), -shapes[k].most[axis], -1});
      }
    }
  }
}

}  // namespace planwright::restoration
