// The proof that a design has no plan because the rooms with windows on one
// wall cannot all fit along it: four plain rooms (8' least length each, half
// a foot of clearance between them and from the walls) need 34.5' along a
// wall they all share. Each case either has no plan, and the proof must say
// which wall, or has one, which the restoration then finds.
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/building_setup.h"
#include "optimizer/optimizer_fixtures.h"
#include "optimizer/restoration/feasibility_restoration.h"
#include "optimizer/restoration/joined_rooms.h"
#include "optimizer/restoration/layout_program.h"
#include "optimizer/restoration/wall_strips.h"

namespace planwright {
namespace {

using namespace restoration;

using testing::Window;

struct StripCase {
  const char* what;
  std::vector<Window> windows;
  double mostLength;  // the boundary's largest length and width
  double mostWidth;
  bool overlapFirstTwo;  // Rooms 1 and 2 forced to overlap instead of apart
  const char* wall;      // the wall the proof names, or null when a plan exists
};

std::unique_ptr<Building> makeCase(const StripCase& c) {
  auto b = testing::makeJoinedRooms(4, c.windows, {});
  Unit* site = b->boundary();
  b->setConstraintValue(kMaxLength, site, site, c.mostLength);
  b->setConstraintValue(kMaxWidth, site, site, c.mostWidth);
  if (c.overlapFirstTwo) {
    b->constraintType(kForceMinIntersectionType)->apply(b->units[1].get(), b->units[2].get());
  }
  return b;
}

class WallStripsTest : public testing::InScratchDirectory {};

TEST_F(WallStripsTest, RoomsOnOneWallMustFitAlongIt) {
  const std::vector<Window> fourNorth = {{0, North}, {1, North}, {2, North}, {3, North}};
  const StripCase cases[] = {
      {"four rooms on the North wall of a boundary at most 34' long", fourNorth, 34.0, 100.0, false,
       "North"},
      {"the same boundary at most 43' long", fourNorth, 43.0, 100.0, false, nullptr},
      {"two rooms on the North wall and two on the South",
       {{0, North}, {1, North}, {2, South}, {3, South}},
       34.0,
       100.0,
       false,
       nullptr},
      {"a corner room counts on its second wall too",
       {{0, North}, {0, East}, {1, East}, {2, East}, {3, East}},
       100.0,
       34.0,
       false,
       "East"},
      {"two of the four may overlap each other", fourNorth, 34.0, 100.0, true, nullptr},
  };
  for (const StripCase& c : cases) {
    SCOPED_TRACE(c.what);
    auto b = makeCase(c);
    const std::optional<std::string> why = wallStripShortfall(readLayoutProgram(*b), *b);
    if (c.wall != nullptr) {
      ASSERT_TRUE(why.has_value());
      EXPECT_NE(why->find(std::string("on the ") + c.wall + " wall"), std::string::npos) << *why;
      const RestorationResult r = restoreFeasibility(*b, meetsEveryInequality);
      EXPECT_EQ(r.status, RestorationStatus::NoArrangement);
      EXPECT_EQ(r.message.rfind("no plan exists: ", 0), 0u) << r.message;
      continue;
    }
    EXPECT_FALSE(why.has_value()) << *why;
    if (!c.overlapFirstTwo) {
      const RestorationResult r = restoreFeasibility(*b, meetsEveryInequality);
      EXPECT_TRUE(r.restored()) << r.message;
    }
  }
}

// The bound is tight: at 34.6' the four rooms fit with a hundredth of a foot
// to spare on each, and the model's own test passes the plan.
TEST_F(WallStripsTest, NoProofWhereAHandLaidPlanFitsAlongTheWall) {
  auto b = testing::makeJoinedRooms(4, {{0, North}, {1, North}, {2, North}, {3, North}}, {});
  Unit* site = b->boundary();
  site->x = site->y = 0.0;
  site->eastExtent = site->westExtent = 17.3;
  site->northExtent = site->southExtent = 20.0;
  b->setConstraintValue(kMaxLength, site, site, 34.6);
  constexpr double kLength = 8.01, kApart = 0.51, kWidth = 12.5;
  for (int r = 0; r < 4; ++r) {
    Unit* u = b->units[1 + r].get();
    u->x = -17.3 + kApart + r * (kLength + kApart);
    u->y = 20.0 - kApart - kWidth;
    u->westExtent = u->southExtent = 0.0;
    u->eastExtent = kLength;
    u->northExtent = kWidth;
  }
  std::vector<std::string> broken;
  b->forEachConstraint([&](const Constraint& c) {
    if (b->isViolated(c)) broken.push_back(std::to_string(c.code) + " " + c.unitA->name);
  });
  ASSERT_EQ(broken, std::vector<std::string>{});
  const std::optional<std::string> why = noPlanReason(*b);
  EXPECT_FALSE(why.has_value()) << *why;
}

// The least extents a proof may count on: only what the size constraints
// force, with the proportions only on the side whose ratio constraint holds.
TEST_F(WallStripsTest, LeastExtentsFollowTheSizeConstraints) {
  auto b = makeStartupBuilding();
  Unit* room = b->units[b->addRoom()].get();  // 8' by 8' at least, 100 sq ft, at most 100'
  const LayoutProgram plain = readLayoutProgram(*b);
  const PlacedRect& r = plain.rects[plain.rectOfUnit[room->index]];
  EXPECT_DOUBLE_EQ(leastExtent(*b, r, kAxisX), 8.0);
  b->setConstraintValue(kMaxWidth, room, room, 5.0);  // 100 sq ft at most 5' wide
  const LayoutProgram narrow = readLayoutProgram(*b);
  EXPECT_DOUBLE_EQ(leastExtent(*b, narrow.rects[narrow.rectOfUnit[room->index]], kAxisX), 20.0);
  b->setConstraintValue(kMaxWidth, room, room, 100.0);
  b->setConstraintValue(kMinArea, room, room, 400.0);
  b->constraintType(kLengthToWidthRatiosType)->apply(room, room);
  const LayoutProgram square = readLayoutProgram(*b);
  // At most 2.5 times as wide as long: 400 sq ft need at least sqrt(160).
  EXPECT_NEAR(leastExtent(*b, square.rects[square.rectOfUnit[room->index]], kAxisX),
              std::sqrt(160.0), 1e-9);
}

}  // namespace
}  // namespace planwright
