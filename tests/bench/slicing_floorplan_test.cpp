// The slicing floorplan behind the constructed benchmark programs: cells that
// tile the site, rooms within their limits, and no plan where none exists.
#include <algorithm>
#include <numeric>
#include <vector>

#include <gtest/gtest.h>

#include "slicing_floorplan.h"

namespace planwright::bench {
namespace {

RoomLimits limits(double minArea, double minSize, double maxSize) {
  RoomLimits l;
  l.minArea = minArea;
  l.minSize[0] = l.minSize[1] = minSize;
  l.maxSize[0] = l.maxSize[1] = maxSize;
  return l;
}

double overlap(const Box& a, const Box& b, int axis) {
  return std::min(a.hi[axis], b.hi[axis]) - std::max(a.lo[axis], b.lo[axis]);
}

struct Case {
  const char* what;
  double siteLength;
  double siteWidth;
  std::vector<RoomLimits> rooms;
};

// Mixes where a cut by the weights alone would break a room's limits: a
// small bathroom beside a large living room, a long thin site.
TEST(SlicingFloorplanTest, CellsTileTheSiteAndEveryRoomKeepsItsLimits) {
  const RoomLimits bath = limits(30, 5, 20);
  const RoomLimits living = limits(160, 12, 40);
  const RoomLimits plain = limits(100, 8, 100);
  const Case cases[] = {
      {"bath beside living", 20, 20, {living, bath}},
      {"mixed square", 40, 40, {living, bath, plain, living, bath, plain, bath}},
      {"long thin site", 90, 16, {plain, bath, living, bath, plain}},
      {"many small", 45, 45, std::vector<RoomLimits>(16, bath)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Box site{{0, 0}, {c.siteLength, c.siteWidth}};
    std::vector<double> weights;
    for (const RoomLimits& l : c.rooms) weights.push_back(l.minArea);
    std::vector<int> order(c.rooms.size());
    std::iota(order.begin(), order.end(), 0);
    const std::vector<Box> cells = drawSlicingFloorplan(site, c.rooms, weights, order);
    ASSERT_EQ(cells.size(), c.rooms.size());
    double area = 0.0;
    for (std::size_t i = 0; i < cells.size(); ++i) {
      area += cells[i].size(0) * cells[i].size(1);
      EXPECT_TRUE(roomFits(roomInCell(cells[i], site), c.rooms[i])) << "room " << i;
      for (int axis = 0; axis < 2; ++axis) {
        EXPECT_GE(cells[i].lo[axis], site.lo[axis]);
        EXPECT_LE(cells[i].hi[axis], site.hi[axis]);
      }
      for (std::size_t j = 0; j < i; ++j) {
        EXPECT_LE(std::min(overlap(cells[i], cells[j], 0), overlap(cells[i], cells[j], 1)), 1e-9)
            << "cells " << j << " and " << i << " overlap";
      }
    }
    EXPECT_NEAR(area, c.siteLength * c.siteWidth, 1e-6);  // no gaps between cells
  }
}

TEST(SlicingFloorplanTest, RoomsThatCannotFitGiveNoPlan) {
  const Box site{{0, 0}, {20, 20}};
  const std::vector<int> order = {0, 1};
  // Two living rooms of at least 12 feet each cannot stand side by side in 20
  // feet either way.
  const std::vector<RoomLimits> rooms(2, limits(160, 12, 40));
  EXPECT_TRUE(drawSlicingFloorplan(site, rooms, {1.0, 1.0}, order).empty());
  // A slicing plan leaves no space unused, so a room of at most 10 feet
  // cannot have a site 20 feet across to itself.
  const std::vector<RoomLimits> small = {limits(30, 5, 10)};
  EXPECT_TRUE(drawSlicingFloorplan(site, small, {1.0}, {0}).empty());
}

}  // namespace
}  // namespace planwright::bench
