// A random slicing floorplan: the site cut in two by a straight line, each
// part cut again, until every room has a cell (the guillotine structures of
// VLSI floorplanning). Each room stands inside its cell with a gap to the
// cells beside it and to the site's walls, and its size must lie within its
// own limits; cuts are placed by the rooms' weights and moved where a single
// room would otherwise break its limits, and other splits are tried when a
// part cannot be laid out.
#pragma once

#include <vector>

namespace planwright::bench {

// An axis-aligned box; axis 0 is x (a unit's length), axis 1 is y (its width).
struct Box {
  double lo[2] = {0.0, 0.0};
  double hi[2] = {0.0, 0.0};
  double size(int axis) const { return hi[axis] - lo[axis]; }
};

struct RoomLimits {
  double minArea = 0.0;
  double minSize[2] = {0.0, 0.0};
  double maxSize[2] = {0.0, 0.0};
};

// A room stands this far inside a side its cell shares with another cell, so
// two rooms are a whole foot apart: twice the clearance that keeps units
// apart.
constexpr double kCellInset = 0.5;
// ...and this far inside the site's walls: more than the clearance that
// keeps units inside, less than the foot within which a windowed room must
// reach its wall.
constexpr double kWallInset = 0.75;

// The room that stands in `cell` of `site`.
Box roomInCell(const Box& cell, const Box& site);

// Whether a room of this box meets its limits with a little to spare.
bool roomFits(const Box& room, const RoomLimits& limits);

// One cell per room (indexed as `limits`), together covering the site, each
// room's box within its limits; empty when no such plan was found within the
// work bound. Rooms are split in the order of `order`; `weights` give the
// share of the site each room is meant to get.
std::vector<Box> drawSlicingFloorplan(const Box& site, const std::vector<RoomLimits>& limits,
                                      const std::vector<double>& weights,
                                      const std::vector<int>& order);

}  // namespace planwright::bench
