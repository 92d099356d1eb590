// The global placement of rooms: joined rooms come out side by side and the
// rest further off, a pile spreads out, rooms tied to a wall stand on that
// side of the layout, the start's mean is kept, the same input gives the
// same layout, and degenerate inputs still give finite, distinct centres.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "optimizer/restoration/stress_layout.h"

namespace planwright {
namespace {

using namespace restoration;
using Edges = std::vector<std::pair<int, int>>;

double distance(const Point& a, const Point& b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

bool joined(const Edges& edges, int i, int j) {
  return std::any_of(edges.begin(), edges.end(), [&](const std::pair<int, int>& e) {
    return (e.first == i && e.second == j) || (e.first == j && e.second == i);
  });
}

// n rooms piled within a foot of (3, -2), in a fixed scatter.
std::vector<Point> pile(int n) {
  std::vector<Point> start;
  for (int i = 0; i < n; ++i) {
    start.push_back(Point{3.0 + 0.9 * std::sin(1.7 * i), -2.0 + 0.9 * std::cos(2.3 * i)});
  }
  return start;
}

struct Graph {
  const char* what;
  std::vector<double> radius;
  Edges edges;
};

const Graph kGraphs[] = {
    {"a path of four", {5, 5, 5, 5}, {{0, 1}, {1, 2}, {2, 3}}},
    {"a star of five", {6, 4, 4, 4, 4}, {{0, 1}, {0, 2}, {0, 3}, {0, 4}}},
    {"two pairs", {5, 5, 5, 5}, {{0, 1}, {2, 3}}},
    {"a tree of seven, rooms of mixed sizes",
     {7, 5, 5, 3, 3, 4, 6},
     {{0, 1}, {0, 2}, {1, 3}, {1, 4}, {2, 5}, {2, 6}}},
};

TEST(StressLayoutTest, JoinedRoomsEndCloserThanUnjoinedOnes) {
  for (const Graph& g : kGraphs) {
    SCOPED_TRACE(g.what);
    const int n = static_cast<int>(g.radius.size());
    const std::vector<Point> laid = stressLayout(pile(n), g.radius, g.edges);
    double farthestJoined = 0.0;
    double nearestUnjoined = INFINITY;
    for (int i = 0; i < n; ++i) {
      for (int j = i + 1; j < n; ++j) {
        // Measured between the rooms' rims, so that sizes do not count.
        const double gap = distance(laid[i], laid[j]) - g.radius[i] - g.radius[j];
        if (joined(g.edges, i, j)) {
          farthestJoined = std::max(farthestJoined, gap);
        } else {
          nearestUnjoined = std::min(nearestUnjoined, gap);
        }
      }
    }
    EXPECT_LT(farthestJoined, nearestUnjoined);
  }
}

// From a pile, no two rooms are left on top of each other: each pair ends
// at least most of their two radii apart.
TEST(StressLayoutTest, APileSpreadsOut) {
  for (const Graph& g : kGraphs) {
    SCOPED_TRACE(g.what);
    const int n = static_cast<int>(g.radius.size());
    const std::vector<Point> laid = stressLayout(pile(n), g.radius, g.edges);
    for (int i = 0; i < n; ++i) {
      for (int j = i + 1; j < n; ++j) {
        EXPECT_GT(distance(laid[i], laid[j]), 0.8 * (g.radius[i] + g.radius[j]))
            << i << " and " << j;
      }
    }
  }
}

TEST(StressLayoutTest, KeepsTheStartsMeanAndGivesTheSameLayoutForTheSameInput) {
  for (const Graph& g : kGraphs) {
    SCOPED_TRACE(g.what);
    const int n = static_cast<int>(g.radius.size());
    const std::vector<Point> start = pile(n);
    const std::vector<Point> first = stressLayout(start, g.radius, g.edges);
    const std::vector<Point> second = stressLayout(start, g.radius, g.edges);
    Point startMean, laidMean;
    for (int i = 0; i < n; ++i) {
      EXPECT_EQ(first[i].x, second[i].x) << i;
      EXPECT_EQ(first[i].y, second[i].y) << i;
      startMean.x += start[i].x / n;
      startMean.y += start[i].y / n;
      laidMean.x += first[i].x / n;
      laidMean.y += first[i].y / n;
    }
    EXPECT_NEAR(laidMean.x, startMean.x, 1e-9);
    EXPECT_NEAR(laidMean.y, startMean.y, 1e-9);
  }
}

// A room pinned to a side stands against that side of the layout's bounding
// box (its rim on the box's edge), whatever else it is joined to.
TEST(StressLayoutTest, APinnedRoomEndsOnItsSideOfTheLayout) {
  struct Pin {
    const char* what;
    int node;
    int pins;
  };
  const Pin cases[] = {
      {"the middle of a path on the north", 1, pinOf(North)},
      {"an end of a path on the west", 0, pinOf(West)},
      {"a room on the south-east corner", 2, pinOf(South) | pinOf(East)},
  };
  const std::vector<double> radius = {5, 4, 6, 5, 3};
  const Edges edges = {{0, 1}, {1, 2}, {2, 3}, {3, 4}};
  for (const Pin& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<int> pins(radius.size(), 0);
    pins[c.node] = c.pins;
    const std::vector<Point> laid = stressLayout(pile(5), radius, edges, pins);
    const Point& p = laid[c.node];
    const double r = radius[c.node];
    // How far room i's rim lies beyond the pinned room's rim on each side.
    for (size_t i = 0; i < laid.size(); ++i) {
      SCOPED_TRACE(i);
      const double beyond[kSideCount] = {
          (laid[i].y + radius[i]) - (p.y + r), (p.y - r) - (laid[i].y - radius[i]),
          (laid[i].x + radius[i]) - (p.x + r), (p.x - r) - (laid[i].x - radius[i])};
      for (int side = 0; side < kSideCount; ++side) {
        if (c.pins & pinOf(side)) {
          EXPECT_LE(beyond[side], 1e-9) << side;
        }
      }
    }
  }
}

TEST(StressLayoutTest, DegenerateInputsGiveFiniteDistinctCentres) {
  struct Case {
    const char* what;
    std::vector<Point> start;
    std::vector<double> radius;
    Edges edges;
  };
  const Case cases[] = {
      {"two rooms on one spot", {{1, 1}, {1, 1}}, {5, 5}, {{0, 1}}},
      {"four rooms on one spot, unjoined", {{0, 0}, {0, 0}, {0, 0}, {0, 0}}, {5, 5, 5, 5}, {}},
      {"three rooms on one spot, a room joined to itself",
       {{2, 2}, {2, 2}, {2, 2}},
       {4, 4, 4},
       {{0, 0}, {0, 1}}},
      {"rooms of no size on one spot", {{0, 0}, {0, 0}, {0, 0}}, {0, 0, 0}, {{0, 1}, {1, 2}}},
      {"a room joined twice to the same room", {{0, 0}, {0, 0}}, {3, 3}, {{0, 1}, {1, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<Point> laid = stressLayout(c.start, c.radius, c.edges);
    ASSERT_EQ(laid.size(), c.start.size());
    for (size_t i = 0; i < laid.size(); ++i) {
      EXPECT_TRUE(std::isfinite(laid[i].x) && std::isfinite(laid[i].y)) << i;
      for (size_t j = i + 1; j < laid.size(); ++j) {
        EXPECT_GT(distance(laid[i], laid[j]), 0.5) << i << " and " << j;
      }
    }
  }
}

TEST(StressLayoutTest, OneRoomOrNoneStaysAsItIs) {
  EXPECT_TRUE(stressLayout({}, {}, {}).empty());
  const std::vector<Point> one = stressLayout({{4, -3}}, {5}, {});
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].x, 4.0);
  EXPECT_EQ(one[0].y, -3.0);
}

}  // namespace
}  // namespace planwright
