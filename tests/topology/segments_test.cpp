// Every case of the line test: which meetings of two connection lines count
// as a crossing.
#include <gtest/gtest.h>

#include "topology/segments.h"

namespace planwright::topology {
namespace {

struct CrossCase {
  const char* name;
  double a[4];  // x1, y1, x2, y2
  double b[4];  // x3, y3, x4, y4
  int expected;
};

const CrossCase kCases[] = {
    // Bounding boxes apart, and boxes that only touch.
    {"boxes apart in x", {0, 0, 1, 1}, {2, 0, 3, 1}, 0},
    {"boxes apart in y", {0, 0, 1, 1}, {0, 2, 1, 3}, 0},
    {"boxes touch, lines do not meet", {0, 0, 2, 1}, {2, 2, 3, 3}, 0},
    // Two sloped lines.
    {"X", {0, 0, 2, 2}, {0, 2, 2, 0}, 1},
    {"shared end", {0, 0, 2, 2}, {2, 2, 4, 0}, 0},
    {"shared start", {0, 0, 2, 2}, {0, 0, 2, -2}, 0},
    {"end on the inside of the other (T)", {0, 0, 4, 4}, {2, 2, 4, 0}, 1},
    {"lines meet outside both", {0, 0, 1, 1}, {3, 0, 2, 1}, 0},
    {"sloped against horizontal, crossing", {0, -1, 2, 1}, {0, 0, 2, 0}, 1},
    {"horizontal end on a sloped line", {0, 0, 2, 2}, {1, 1, 3, 1}, 1},
    {"horizontal touching a sloped end", {0, 0, 2, 2}, {2, 2, 3, 2}, 0},
    // Parallel and collinear sloped or horizontal lines.
    {"collinear overlap", {0, 0, 2, 0}, {1, 0, 3, 0}, 1},
    {"collinear touch", {0, 0, 2, 0}, {2, 0, 3, 0}, 0},
    {"collinear, one inside the other", {0, 0, 4, 4}, {1, 1, 2, 2}, 1},
    {"parallel, apart", {0, 0, 2, 2}, {0, 1, 2, 3}, 0},
    {"collinear sloped touch", {0, 0, 2, 2}, {2, 2, 3, 3}, 0},
    // One vertical line.
    {"T: horizontal end on vertical inside", {0, 0, 2, 0}, {2, -1, 2, 1}, 1},
    {"corner: horizontal and vertical share an end", {0, 0, 2, 0}, {2, 0, 2, 3}, 0},
    {"vertical through a sloped line", {0, 0, 4, 4}, {2, 0, 2, 4}, 1},
    {"vertical end on the inside of a sloped line", {0, 0, 4, 4}, {2, 2, 2, 5}, 1},
    {"vertical misses a sloped line", {0, 0, 4, 4}, {2, 3, 2, 5}, 0},
    {"sloped end on the inside of a vertical", {2, 1, 4, 3}, {2, 0, 2, 4}, 1},
    {"vertical first, horizontal T", {2, -1, 2, 1}, {0, 0, 2, 0}, 1},
    {"vertical first, corner", {2, 0, 2, 3}, {0, 0, 2, 0}, 0},
    {"vertical first, crossing", {1, -1, 1, 1}, {0, 0, 2, 0}, 1},
    // Two vertical lines.
    {"vertical overlap", {0, 0, 0, 2}, {0, 1, 0, 3}, 1},
    {"vertical touch", {0, 0, 0, 2}, {0, 2, 0, 3}, 0},
    {"vertical, different x", {0, 0, 0, 2}, {1, 0, 1, 2}, 0},
    {"vertical, one inside the other", {0, 0, 0, 4}, {0, 1, 0, 2}, 1},
    // Points: two connected rooms on one grid point.
    {"point on a sloped line", {1, 1, 1, 1}, {0, 0, 2, 2}, 1},
    {"point at a sloped line's end", {2, 2, 2, 2}, {0, 0, 2, 2}, 1},
    {"point off a sloped line", {1, 2, 1, 2}, {0, 0, 2, 2}, 0},
    {"point on a vertical line", {0, 1, 0, 1}, {0, 0, 0, 2}, 1},
    {"point beside a vertical line", {1, 1, 1, 1}, {0, 0, 0, 2}, 0},
    {"sloped line through a point", {0, 0, 2, 2}, {1, 1, 1, 1}, 1},
    {"sloped line past a point", {0, 0, 2, 2}, {1, 0, 1, 0}, 0},
    {"vertical line through a point", {0, 0, 0, 2}, {0, 2, 0, 2}, 1},
    {"vertical line past a point", {0, 0, 0, 2}, {0, 3, 0, 3}, 0},
    {"horizontal line through a point", {0, 0, 2, 0}, {1, 0, 1, 0}, 1},
    {"same point", {1, 1, 1, 1}, {1, 1, 1, 1}, 1},
    {"different points", {1, 1, 1, 1}, {1, 2, 1, 2}, 0},
    // Slopes that doubles cannot hold (2/7, 1/3, 3/7): a computed meeting
    // point lands a rounding error inside or outside a line.
    {"common end, slope 2/7 against horizontal", {1, -4, -6, -6}, {1, -4, 0, -4}, 0},
    {"common end, slopes 2/7 and 1/7", {1, -4, -6, -6}, {1, -4, -6, -5}, 0},
    {"common end, slopes 2/7 and 1/3", {1, -4, -6, -6}, {1, -4, -5, -6}, 0},
    {"common end, slope 1/3 against vertical", {5, 2, 8, 3}, {5, 2, 5, 7}, 0},
    {"X at slopes 1/3 and -3/7", {-3, -1, 6, 2}, {-2, 3, 5, 0}, 1},
    {"end on the inside at slope 1/3 (T)", {-3, -1, 6, 2}, {0, 0, 1, 5}, 1},
    {"just past an end at slope 1/3", {-3, -1, 6, 2}, {7, 2, 8, -3}, 0},
};

TEST(SegmentsCrossTest, CasesOfTheLineTest) {
  for (const CrossCase& c : kCases) {
    EXPECT_EQ(segmentsCross(c.a[0], c.a[1], c.a[2], c.a[3], c.b[0], c.b[1], c.b[2], c.b[3]),
              c.expected)
        << c.name;
  }
}

// The search visits each pair of lines once, in one order; the answer must
// not hang on which line comes first or which way a line runs.
TEST(SegmentsCrossTest, OrderAndDirectionDoNotMatter) {
  for (const CrossCase& c : kCases) {
    const double* a = c.a;
    const double* b = c.b;
    EXPECT_EQ(segmentsCross(b[0], b[1], b[2], b[3], a[0], a[1], a[2], a[3]), c.expected)
        << c.name << " (swapped)";
    EXPECT_EQ(segmentsCross(a[2], a[3], a[0], a[1], b[2], b[3], b[0], b[1]), c.expected)
        << c.name << " (reversed)";
  }
}

// Every pair of lines between points of a small grid that share one end and
// do not lie on one straight line: they touch at that end only, in any order
// and direction.
TEST(SegmentsCrossTest, LinesWithACommonEndNeverCross) {
  constexpr int kLo = -5;
  constexpr int kHi = 5;
  int reported = 0;
  for (int qx = kLo; qx <= kHi; ++qx) {
    for (int qy = kLo; qy <= kHi; ++qy) {
      for (int rx = kLo; rx <= kHi; ++rx) {
        for (int ry = kLo; ry <= kHi; ++ry) {
          const int px = 2, py = -1;  // off the origin, so lines do not pass through it
          if ((qx - px) * (ry - py) == (qy - py) * (rx - px)) continue;  // one straight line
          reported += segmentsCross(px, py, qx, qy, px, py, rx, ry);
          reported += segmentsCross(qx, qy, px, py, rx, ry, px, py);
          reported += segmentsCross(rx, ry, px, py, px, py, qx, qy);
          reported += segmentsCross(px, py, rx, ry, qx, qy, px, py);
        }
      }
    }
  }
  EXPECT_EQ(reported, 0);
}

}  // namespace
}  // namespace planwright::topology
