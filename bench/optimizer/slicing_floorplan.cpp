#include "slicing_floorplan.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

namespace planwright::bench {

namespace {

// Rooms are kept this far inside their limits, so the strict check of the
// plan never turns on rounding.
constexpr double kFitMargin = 0.05;
// A cut tries this many ways of splitting its rooms (those nearest an even
// split of their weight) along each axis before its part is given up.
constexpr int kSplitsTried = 3;
// Parts laid out per room before the whole plan is given up.
constexpr long kPartsPerRoom = 200;

double insetBelow(const Box& cell, const Box& site, int axis) {
  return cell.lo[axis] == site.lo[axis] ? kWallInset : kCellInset;
}
double insetAbove(const Box& cell, const Box& site, int axis) {
  return cell.hi[axis] == site.hi[axis] ? kWallInset : kCellInset;
}

struct Interval {
  double lo;
  double hi;
  bool empty() const { return lo > hi; }
};

class Slicer {
 public:
  Slicer(const Box& site, const std::vector<RoomLimits>& limits, const std::vector<double>& weights,
         const std::vector<int>& order)
      : site_(site),
        limits_(limits),
        weights_(weights),
        order_(order),
        cells_(limits.size()),
        partsLeft_(kPartsPerRoom * static_cast<long>(limits.size())) {}

  std::vector<Box> draw() {
    if (order_.empty() || !place(0, order_.size(), site_)) return {};
    return cells_;
  }

 private:
  // The cut positions along `axis` at which a room alone on one side of a
  // cut of `part` keeps within its limits: (lowSide) the room below the cut,
  // otherwise the room above it.
  Interval cutsForSingleRoom(int room, const Box& part, int axis, bool lowSide) const {
    const RoomLimits& l = limits_[room];
    const int across = 1 - axis;
    const double sizeAcross =
        part.size(across) - insetBelow(part, site_, across) - insetAbove(part, site_, across);
    if (sizeAcross < l.minSize[across] + 2 * kFitMargin ||
        sizeAcross > l.maxSize[across] - 2 * kFitMargin) {
      return {1.0, 0.0};
    }
    const double least =
        std::max(l.minSize[axis], (l.minArea + 2 * kFitMargin) / sizeAcross) + 2 * kFitMargin;
    const double most = l.maxSize[axis] - 2 * kFitMargin;
    if (lowSide) {
      const double base = part.lo[axis] + insetBelow(part, site_, axis) + kCellInset;
      return {base + least, base + most};
    }
    const double base = part.hi[axis] - insetAbove(part, site_, axis) - kCellInset;
    return {base - most, base - least};
  }

  bool place(std::size_t begin, std::size_t end, const Box& part) {
    if (end - begin == 1) {
      cells_[order_[begin]] = part;
      return roomFits(roomInCell(part, site_), limits_[order_[begin]]);
    }
    if (--partsLeft_ < 0) return false;

    std::vector<double> before(end - begin, 0.0);  // weight of the rooms before split k
    for (std::size_t k = 1; k < before.size(); ++k) {
      before[k] = before[k - 1] + weights_[order_[begin + k - 1]];
    }
    const double total = before.back() + weights_[order_[end - 1]];
    std::vector<std::size_t> splits(before.size() - 1);
    std::iota(splits.begin(), splits.end(), std::size_t{1});
    std::stable_sort(splits.begin(), splits.end(), [&](std::size_t a, std::size_t b) {
      return std::abs(before[a] / total - 0.5) < std::abs(before[b] / total - 0.5);
    });
    if (splits.size() > kSplitsTried) splits.resize(kSplitsTried);

    // Cutting across the longer side first keeps the cells near square.
    const int longer = part.size(0) >= part.size(1) ? 0 : 1;
    for (const int axis : {longer, 1 - longer}) {
      for (const std::size_t k : splits) {
        Interval allowed{part.lo[axis], part.hi[axis]};
        const auto narrow = [&](Interval i) {
          allowed = {std::max(allowed.lo, i.lo), std::min(allowed.hi, i.hi)};
        };
        if (k == 1) narrow(cutsForSingleRoom(order_[begin], part, axis, true));
        if (end - begin - k == 1) narrow(cutsForSingleRoom(order_[end - 1], part, axis, false));
        if (allowed.empty()) continue;
        const double even = part.lo[axis] + part.size(axis) * before[k] / total;
        const double cut = std::clamp(even, allowed.lo, allowed.hi);
        Box below = part;
        Box above = part;
        below.hi[axis] = cut;
        above.lo[axis] = cut;
        if (place(begin, begin + k, below) && place(begin + k, end, above)) return true;
        if (partsLeft_ < 0) return false;
      }
    }
    return false;
  }

  const Box& site_;
  const std::vector<RoomLimits>& limits_;
  const std::vector<double>& weights_;
  const std::vector<int>& order_;
  std::vector<Box> cells_;
  long partsLeft_;
};

}  // namespace

Box roomInCell(const Box& cell, const Box& site) {
  Box room = cell;
  for (int axis = 0; axis < 2; ++axis) {
    room.lo[axis] += insetBelow(cell, site, axis);
    room.hi[axis] -= insetAbove(cell, site, axis);
  }
  return room;
}

bool roomFits(const Box& room, const RoomLimits& limits) {
  for (int axis = 0; axis < 2; ++axis) {
    const double s = room.size(axis);
    if (s < limits.minSize[axis] + kFitMargin || s > limits.maxSize[axis] - kFitMargin) {
      return false;
    }
  }
  return room.size(0) * room.size(1) >= limits.minArea + kFitMargin;
}

std::vector<Box> drawSlicingFloorplan(const Box& site, const std::vector<RoomLimits>& limits,
                                      const std::vector<double>& weights,
                                      const std::vector<int>& order) {
  return Slicer(site, limits, weights, order).draw();
}

}  // namespace planwright::bench
