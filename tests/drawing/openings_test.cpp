// Openings as an architect reads them, checked in the files: small plans
// with accessways placed as optimized designs place them (ending on the wall
// they pass, lying along a third room's wall, running along the outer wall,
// bridging a gap), where each doorway must be on the wall between the
// accessway's own two rooms and every other wall must stay whole. The DXF
// is read by ezdxf, the PNG by netpbm.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "batch/batch_runner.h"
#include "drawing/plan_fixtures.h"
#include "drawing/reader_tools.h"
#include "model/building_setup.h"
#include "model/design_file.h"
#include "support/scratch_dir.h"

namespace planwright {
namespace {

using testing::placeUnit;
using testing::runBatch;
using testing::ScratchDir;

struct Box {
  double west, south, east, north;
};

// A doorway expected on a wall: x = across (a North-South wall) or
// y = across (an East-West one), from..to along it.
struct Doorway {
  bool eastWest;
  double across, from, to;
};

struct OpeningCase {
  const char* label;
  std::vector<Box> rooms;  // after the boundary, which is 0 0 30 20
  int joins[2];            // the accessway's rooms, by index
  Box accessway;
  std::vector<Doorway> doorways;
};

const OpeningCase kCases[] = {
    {"ends on the wall it passes",
     {{0, 0, 15, 20}, {15, 0, 30, 20}},
     {1, 2},
     {12, 8, 15, 11},
     {{false, 15, 8, 11}}},
    {"lies along a third room's wall",
     {{0, 0, 15, 10}, {0, 10, 15, 20}, {15, 0, 30, 20}},
     {1, 2},
     {12, 8, 15, 12},
     {{true, 10, 12, 15}}},
    {"runs along the outer wall",
     {{0, 0, 15, 20}, {15, 0, 30, 20}},
     {1, 2},
     {13, 0, 17, 3},
     {{false, 15, 0, 3}}},
    {"bridges a gap between its rooms",
     {{0, 0, 12, 20}, {18, 0, 30, 20}},
     {1, 2},
     {12, 8, 18, 11},
     {{false, 12, 8, 11}, {false, 18, 8, 11}}},
    {"bridges a gap to a shorter room, opposite it",
     {{0, 0, 12, 20}, {18, 8, 30, 12}},
     {1, 2},
     {12, 6, 18, 11},
     {{false, 12, 8, 11}, {false, 18, 8, 11}}},
};

std::string writeCase(const ScratchDir& dir, const OpeningCase& c) {
  auto b = makeStartupBuilding();
  placeUnit(*b->boundary(), 0, 0, 30, 20);
  for (const Box& r : c.rooms) {
    Unit& u = *b->units[b->addRoom()];
    placeUnit(u, r.west, r.south, r.east, r.north);
    std::fill(std::begin(u.windowFlags), std::end(u.windowFlags), 0);
  }
  Unit& a = *b->units[b->addAccessway(b->units[c.joins[0]].get(), b->units[c.joins[1]].get())];
  placeUnit(a, c.accessway.west, c.accessway.south, c.accessway.east, c.accessway.north);
  const std::string path = dir.file("design");
  EXPECT_TRUE(saveDesign(path.c_str(), *b));
  return path;
}

bool onDoorway(const testing::DxfContents::Line& l, const Doorway& d) {
  constexpr double kExact = 1e-6;
  const double across1 = d.eastWest ? l.y1 : l.x1, across2 = d.eastWest ? l.y2 : l.x2;
  const double a = d.eastWest ? l.x1 : l.y1, b = d.eastWest ? l.x2 : l.y2;
  return std::abs(across1 - d.across) < kExact && std::abs(across2 - d.across) < kExact &&
         std::abs(std::min(a, b) - d.from) < kExact && std::abs(std::max(a, b) - d.to) < kExact;
}

TEST(DrawingOpenings, TheDxfHasOneLinePerDoorwayOnTheWallBetweenTheAccesswaysRooms) {
  for (const OpeningCase& c : kCases) {
    ScratchDir dir;
    const std::string dxfPath = dir.file("plan.dxf");
    ASSERT_EQ(runBatch({"export", writeCase(dir, c), dxfPath}).status, 0) << c.label;
    const testing::DxfContents dxf = testing::readDxf(dxfPath);
    EXPECT_NE(std::find(dxf.layers.begin(), dxf.layers.end(), "OPENINGS"), dxf.layers.end());
    std::vector<testing::DxfContents::Line> openings;
    for (const auto& l : dxf.lines) {
      if (l.layer == "OPENINGS") openings.push_back(l);
    }
    EXPECT_EQ(openings.size(), c.doorways.size()) << c.label;
    for (const Doorway& d : c.doorways) {
      EXPECT_TRUE(std::any_of(openings.begin(), openings.end(),
                              [&](const auto& l) { return onDoorway(l, d); }))
          << c.label << ": no doorway at " << d.across << " from " << d.from << " to " << d.to;
    }
  }
}

bool dark(const e2e::Rgb& p) {
  return p.r < 110 && p.g < 110 && p.b < 110;
}

TEST(DrawingOpenings, ThePngsWallsAreDarkWhereverNoDoorwayIs) {
  constexpr double kWest = 0, kNorth = 20, kLength = 30;
  for (const OpeningCase& c : kCases) {
    ScratchDir dir;
    const std::string design = writeCase(dir, c);
    const std::string png = dir.file("plan.png"), svg = dir.file("plan.svg");
    for (const std::string& out : {png, svg}) {
      ASSERT_EQ(
          runBatch({"render", design, out, "--labels", "none", "--no-violations", "--size", "1200"})
              .status,
          0);
    }
    const e2e::Image image = testing::readPng(png);
    ASSERT_FALSE(image.empty());
    // Where the drawing put the building: its floor, the largest filled
    // rectangle on the paper.
    double left = 0, top = 0, scale = 0;
    for (const testing::SvgRect& r : testing::readSvg(svg).rects) {
      const bool paper = r.x0 == 0 && r.y0 == 0;
      if (r.fill && !paper && (r.x1 - r.x0) / kLength > scale) {
        left = r.x0, top = r.y0, scale = (r.x1 - r.x0) / kLength;
      }
    }
    ASSERT_GT(scale, 0) << c.label;
    const auto pageX = [&](double x) { return left + (x - kWest) * scale; };
    const auto pageY = [&](double y) { return top + (kNorth - y) * scale; };
    // A little more than a wall's width around each doorway is its own.
    const double clear = 8;
    const auto nearDoorway = [&](double px, double py) {
      for (const Doorway& d : c.doorways) {
        const double x0 = d.eastWest ? pageX(d.from) : pageX(d.across);
        const double x1 = d.eastWest ? pageX(d.to) : pageX(d.across);
        const double y0 = d.eastWest ? pageY(d.across) : pageY(d.to);
        const double y1 = d.eastWest ? pageY(d.across) : pageY(d.from);
        if (px > x0 - clear && px < x1 + clear && py > y0 - clear && py < y1 + clear) return true;
      }
      return false;
    };
    std::vector<Box> walled = {{0, 0, 30, 20}};
    walled.insert(walled.end(), c.rooms.begin(), c.rooms.end());
    // Both halves of the stroke, where a pixel is at least 80% wall: a wall
    // thinned to half is not whole. Walls are 2.6 px wide at this size.
    int closed = 0;
    const auto wallAt = [&](double x, double y, bool eastWest) {
      for (double side : {-0.5, 0.5}) {
        const double px = eastWest ? x : x + side, py = eastWest ? y + side : y;
        EXPECT_TRUE(dark(image.at(static_cast<int>(px), static_cast<int>(py))))
            << c.label << ": wall open at (" << px << ", " << py << ")";
      }
      ++closed;
    };
    for (const Box& r : walled) {
      const double xs[] = {pageX(r.west), pageX(r.east)}, ys[] = {pageY(r.north), pageY(r.south)};
      for (double y : ys) {
        for (double x = xs[0] + clear; x < xs[1] - clear; x += 3) {
          if (!nearDoorway(x, y)) wallAt(x, y, true);
        }
      }
      for (double x : xs) {
        for (double y = ys[0] + clear; y < ys[1] - clear; y += 3) {
          if (!nearDoorway(x, y)) wallAt(x, y, false);
        }
      }
    }
    EXPECT_GT(closed, 100) << c.label;
    for (const Doorway& d : c.doorways) {
      const double middle = (d.from + d.to) / 2;
      const double x = d.eastWest ? pageX(middle) : pageX(d.across);
      const double y = d.eastWest ? pageY(d.across) : pageY(middle);
      EXPECT_FALSE(dark(image.at(static_cast<int>(x), static_cast<int>(y))))
          << c.label << ": doorway drawn closed at (" << x << ", " << y << ")";
    }
  }
}

}  // namespace
}  // namespace planwright
