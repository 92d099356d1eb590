// The feasibility restoration: generated programs restored to points where
// every constraint holds strictly, a design with no feasible point, units
// that are not rooms joined by accessways, and the steps where the
// restoration can go wrong (sides that must be repaired, an accessway on the
// shared wall, a sketch that must keep its shape).
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/building_setup.h"
#include "model/design_file.h"
#include "optimizer/design_vector.h"
#include "optimizer/optimizer_fixtures.h"
#include "optimizer/restoration/accessway_placement.h"
#include "optimizer/restoration/difference_system.h"
#include "optimizer/restoration/feasibility_restoration.h"
#include "optimizer/restoration/layout_program.h"
#include "optimizer/restoration/room_shapes.h"
#include "optimizer/restoration/side_repair.h"
#include "optimizer/solver_run.h"
#include "support/capture_stdout.h"

namespace planwright {
namespace {

using namespace restoration;

using AddRoom = int (Building::*)();
constexpr AddRoom kKinds[] = {&Building::addBedroom,    &Building::addLivingRoom,
                              &Building::addKitchen,    &Building::addBathroom,
                              &Building::addDiningRoom, &Building::addHall};

// Every inequality below 0, checked constraint by constraint.
std::vector<std::string> brokenInequalities(const Building& b) {
  std::vector<std::string> broken;
  b.forEachConstraint([&](const Constraint& c) {
    if (c.inequality && !(c.evaluate() < 0.0)) {
      broken.push_back(std::to_string(c.code) + " " + c.unitA->name + "/" + c.unitB->name);
    }
  });
  return broken;
}

// The design vector of b, to tell whether a restoration changed it.
std::vector<double> designOf(const Building& b) {
  std::vector<double> x(designVariableCount(b));
  getDesignVariables(b, x.data(), static_cast<int>(x.size()));
  return x;
}

struct Program {
  int rooms;
  int windows;
  bool chain;  // accessways in a path; otherwise each room joins room (k - 1) / 2
  unsigned spreadSeed;
};

// Rooms of several kinds piled within a few feet of the centre of a small
// boundary, joined by accessways in a tree, some with windows.
std::unique_ptr<Building> makeProgram(const Program& program) {
  auto b = makeStartupBuilding();
  Unit& site = *b->boundary();
  site.eastExtent = site.westExtent = site.northExtent = site.southExtent = 15;
  std::vector<Unit*> rooms;
  unsigned state = program.spreadSeed;
  const auto offset = [&] {
    state = state * 1103515245u + 12345u;
    return static_cast<double>((state >> 16) % 1000) / 100.0 - 5.0;  // -5 .. 5 feet
  };
  for (int r = 0; r < program.rooms; ++r) {
    Unit* u = b->units[(b.get()->*kKinds[r % 6])()].get();
    u->x = offset();
    u->y = offset();
    rooms.push_back(u);
  }
  for (int r = 1; r < program.rooms; ++r) {
    b->addAccessway(rooms[program.chain ? r - 1 : (r - 1) / 2], rooms[r]);
  }
  b->placeAccessways();
  for (int w = 0; w < program.windows; ++w) rooms[w * 3 % program.rooms]->addWindow(w % 4);
  return b;
}

class RestorationTest : public testing::InScratchDirectory {};

TEST_F(RestorationTest, GeneratedProgramsRestoreToStrictFeasibility) {
  const Program programs[] = {
      {2, 0, false, 1}, {3, 1, false, 2}, {5, 0, true, 3},   {6, 2, false, 4},
      {8, 1, true, 5},  {9, 3, false, 6}, {12, 0, false, 7}, {12, 2, true, 8},
  };
  for (const Program& program : programs) {
    SCOPED_TRACE(std::to_string(program.rooms) + " rooms, seed " +
                 std::to_string(program.spreadSeed));
    auto b = makeProgram(program);
    ASSERT_FALSE(meetsEveryInequality(*b));  // the pile overlaps
    const RestorationResult r = restoreFeasibility(*b, meetsEveryInequality);
    EXPECT_TRUE(r.restored()) << r.message;
    EXPECT_EQ(brokenInequalities(*b), std::vector<std::string>{});
  }
}

TEST_F(RestorationTest, TheSameDesignGivesTheSameStart) {
  std::vector<double> first;
  for (int run = 0; run < 2; ++run) {
    auto b = makeProgram({10, 2, false, 11});
    ASSERT_TRUE(restoreFeasibility(*b, meetsEveryInequality).restored());
    std::vector<double> x(designVariableCount(*b));
    getDesignVariables(*b, x.data(), static_cast<int>(x.size()));
    if (run == 0) first = x;
    EXPECT_EQ(x, first);
  }
}

// Two rooms overlapping by a foot, the rest of the sketch apart: the
// restoration pulls the two apart and leaves the others where they were.
TEST_F(RestorationTest, ANearlyFeasibleSketchKeepsItsShape) {
  auto b = makeStartupBuilding();
  Unit& site = *b->boundary();
  site.eastExtent = site.westExtent = site.northExtent = site.southExtent = 40;
  Unit* left = b->units[b->addRoom()].get();
  Unit* right = b->units[b->addRoom()].get();
  Unit* far = b->units[b->addRoom()].get();
  left->x = -4.5;  // east edge at 0.5
  right->x = 5.0;  // west edge at 0: one foot short of the clearance
  far->x = -20.0;
  far->y = 20.0;
  const double farX = far->x;
  const double farY = far->y;
  ASSERT_TRUE(restoreFeasibility(*b, meetsEveryInequality).restored());
  EXPECT_EQ(brokenInequalities(*b), std::vector<std::string>{});
  // The foot is shared between the two rooms, not paid by moving the plan.
  EXPECT_NEAR(right->westEdge() - left->eastEdge(), kClearance + kRowMargin, 1e-6);
  EXPECT_NEAR(left->centerX() + right->centerX(), 0.5, 0.05);
  // The boundary is drawn in to the rooms, which stand against it almost
  // unmoved.
  EXPECT_NEAR(far->centerX(), farX, 0.01);
  EXPECT_NEAR(far->centerY(), farY, 0.01);
  EXPECT_NEAR(left->centerY(), 0.0, 0.01);
  EXPECT_NEAR(b->boundary()->northEdge(), far->northEdge() + kClearance + kRowMargin, 1e-6);
}

// The shipped example with its bath dragged two feet into the bedroom beside
// it: every unit stays within a couple of feet of where the designer had it,
// and the boundary stays where it was.
TEST_F(RestorationTest, TheExampleAfterASmallDragKeepsItsArrangement) {
  auto b = makeStartupBuilding();
  ASSERT_TRUE(loadDesign(PLANWRIGHT_EXAMPLE_DESIGN, *b).loaded());
  Unit* bath = nullptr;
  for (int i = 0; i < b->unitCount; ++i) {
    if (std::string(b->units[i]->name) == "Bath") bath = b->units[i].get();
  }
  ASSERT_NE(bath, nullptr);
  bath->x -= 2.0;
  ASSERT_FALSE(meetsEveryInequality(*b));
  std::vector<double> centres;
  for (int i = 0; i < b->unitCount; ++i) {
    centres.push_back(b->units[i]->centerX());
    centres.push_back(b->units[i]->centerY());
  }
  const RestorationResult r = restoreFeasibility(*b, meetsEveryInequality);
  ASSERT_TRUE(r.restored()) << r.message;
  EXPECT_EQ(r.message, "the designer's arrangement legalized");
  EXPECT_EQ(brokenInequalities(*b), std::vector<std::string>{});
  for (int i = 0; i < b->unitCount; ++i) {
    SCOPED_TRACE(b->units[i]->name);
    EXPECT_NEAR(b->units[i]->centerX(), centres[2 * i], 2.0);
    EXPECT_NEAR(b->units[i]->centerY(), centres[2 * i + 1], 2.0);
  }
}

// Units the restoration cannot treat as rooms joined by accessways: an
// accessway whose end is the boundary is placed as a rectangle, and a unit
// with no constraints outside the boundary is tied to nothing. A pile of
// three rooms with either, or both, still restores.
TEST_F(RestorationTest, AnAccesswayToTheBoundaryAndAUnitOutsideItRestore) {
  struct Case {
    const char* what;
    bool doorToBoundary;
    bool shedOutside;
  };
  const Case cases[] = {
      {"an accessway to the boundary", true, false},
      {"a unit outside the boundary", false, true},
      {"both", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto b = makeStartupBuilding();
    Unit* bedroom = b->units[b->addBedroom()].get();
    Unit* kitchen = b->units[b->addKitchen()].get();
    Unit* bath = b->units[b->addBathroom()].get();
    b->addAccessway(bedroom, kitchen);
    if (c.doorToBoundary) b->addAccessway(bath, b->boundary());
    if (c.shedOutside) b->units[b->addUnit()]->x = 60;
    b->placeAccessways();
    bedroom->x = 1;
    kitchen->x = -1;
    bath->y = 2;
    ASSERT_FALSE(meetsEveryInequality(*b));
    const RestorationResult r = restoreFeasibility(*b, meetsEveryInequality);
    EXPECT_TRUE(r.restored()) << r.message;
    EXPECT_EQ(brokenInequalities(*b), std::vector<std::string>{});
  }
}

// A stop request answered inside the first global placement, before any
// arrangement was legalized, and a clock that has run out: either ends the
// restoration with the design exactly as it was.
TEST_F(RestorationTest, AStopOrTheClockEndsItInsideAnArrangement) {
  const Program pile{12, 2, true, 8};
  {
    auto b = makeProgram(pile);
    const RestorationResult r = restoreFeasibility(*b, meetsEveryInequality);
    ASSERT_TRUE(r.restored());
    ASSERT_EQ(r.message, "a global placement legalized");  // the pile itself does not hold
  }
  struct Case {
    const char* label;
    int stopOnCall;  // 0: never
    double seconds;
    RestorationStatus status;
    const char* message;
  };
  const Case cases[] = {
      {"stop", 3, 20.0, RestorationStatus::Interrupted, "stopped on request"},
      {"clock", 0, 0.0, RestorationStatus::Failed,
       "no arrangement passed the check within the time bound"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    auto b = makeProgram(pile);
    const std::vector<double> before = designOf(*b);
    RestorationOptions options;
    options.secondsBudget = c.seconds;
    int calls = 0;
    options.shouldStop = [&] { return c.stopOnCall > 0 && ++calls >= c.stopOnCall; };
    const RestorationResult r = restoreFeasibility(*b, meetsEveryInequality, options);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.message, c.message);
    EXPECT_EQ(r.arrangements, 0);
    EXPECT_EQ(designOf(*b), before);
  }
}

// A room whose minimum length is larger than the boundary may ever be.
std::unique_ptr<Building> roomLargerThanTheBoundary() {
  auto b = makeStartupBuilding();
  Unit* hall = b->units[b->addHall()].get();
  Unit* room = b->units[b->addRoom()].get();
  room->setName("Ballroom");
  b->setConstraintValue(kMinLength, room, room, 120);
  hall->x = room->x = 0;
  return b;
}

TEST_F(RestorationTest, NoFeasiblePointLeavesTheDesignAndNamesTheRoom) {
  auto b = roomLargerThanTheBoundary();
  std::vector<double> before(designVariableCount(*b));
  getDesignVariables(*b, before.data(), static_cast<int>(before.size()));
  const RestorationResult r = restoreFeasibility(*b, meetsEveryInequality);
  EXPECT_EQ(r.status, RestorationStatus::NoArrangement);
  EXPECT_NE(r.message.find("Ballroom"), std::string::npos) << r.message;
  std::vector<double> after(before.size());
  getDesignVariables(*b, after.data(), static_cast<int>(after.size()));
  EXPECT_EQ(after, before);
}

TEST_F(RestorationTest, NoFeasiblePointEndsWithTheSolversOwnOutcome) {
  auto b = roomLargerThanTheBoundary();
  OptimizerState s;
  const std::string out =
      testing::captureStdout([&] { recordRunOutcome(s, runOptimization(*b, 4)); });
  EXPECT_NE(out.find("--No feasible start found (no arrangement meets the constraints of "
                     "Ballroom): the solver starts from the design as it is."),
            std::string::npos)
      << out;
  EXPECT_EQ(s.optimizerStatus, Infeasible);
  EXPECT_EQ(s.feasibilityStatus, Infeasible);
}

// Bedrooms piled in a boundary whose largest size is `side` feet square.
std::unique_ptr<Building> bedroomsWithin(int bedrooms, double side) {
  auto b = makeStartupBuilding();
  Unit* site = b->boundary();
  b->setConstraintValue(kMaxLength, site, site, side);
  b->setConstraintValue(kMaxWidth, site, site, side);
  for (int k = 0; k < bedrooms; ++k) b->units[b->addBedroom()]->x = k;
  return b;
}

// Areas that cannot fit are told with their figures before any arrangement
// is tried, and the design stays as it was; areas that fit prove nothing.
TEST_F(RestorationTest, RoomsThatCannotFitTheBoundaryByAreaAreToldSo) {
  struct Case {
    int bedrooms;
    double side;
    bool planless;
  };
  const Case cases[] = {{6, 20.0, true}, {40, 60.0, true}, {2, 40.0, false}, {6, 60.0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.bedrooms) + " bedrooms in " + std::to_string(c.side));
    auto b = bedroomsWithin(c.bedrooms, c.side);
    const std::optional<std::string> why = noPlanReason(*b);
    EXPECT_EQ(why.has_value(), c.planless);
    if (!c.planless) continue;
    EXPECT_EQ(why->rfind("no plan exists: " + std::to_string(c.bedrooms) + " rooms", 0), 0u)
        << *why;
    EXPECT_NE(why->find("the boundary of at most"), std::string::npos) << *why;
    const std::vector<double> before = designOf(*b);
    const RestorationResult r = restoreFeasibility(*b, meetsEveryInequality);
    EXPECT_EQ(r.status, RestorationStatus::NoArrangement);
    EXPECT_EQ(r.message, *why);
    EXPECT_EQ(designOf(*b), before);
  }
}

TEST(LongestPathsTest, FindsThePositiveCycle) {
  // v1 >= v0 + 2, v2 >= v1 + 2, v0 >= v2 - 3: the cycle gains 1.
  const std::vector<DifferenceRow> rows = {{0, 1, 2.0, 7}, {1, 2, 2.0, 8}, {2, 0, -3.0, -1}};
  const LongestPathResult r = longestPaths(3, rows, {0, 0, 0});
  EXPECT_FALSE(r.feasible);
  EXPECT_EQ(r.cycleRows.size(), 3u);
  // Loosened by a foot the same rows hold, and the point satisfies them.
  std::vector<DifferenceRow> loose = rows;
  loose[2].gap = -4.0;
  const LongestPathResult ok = longestPaths(3, loose, {0, 0, 0});
  EXPECT_TRUE(ok.feasible);
  EXPECT_TRUE(rowsHold(loose, ok.values, 0.0));
}

// Three 10' rooms in a row along x, in a boundary at most 30' long: the
// sides from their positions cannot all hold, and the repair must put one
// pair one above the other.
TEST(SideRepairTest, RepairsSidesThatCannotAllHold) {
  auto b = makeStartupBuilding();
  b->setConstraintValue(kMaxLength, b->boundary(), b->boundary(), 30);
  Unit* rooms[3];
  for (int k = 0; k < 3; ++k) {
    rooms[k] = b->units[b->addRoom()].get();
    rooms[k]->x = -11.0 + 11.0 * k;
    rooms[k]->y = 0.5 * k;
  }
  const LayoutProgram p = readLayoutProgram(*b);
  std::vector<Box> boxes(p.rects.size());
  for (size_t k = 0; k < p.rects.size(); ++k) {
    const Unit& u = *b->units[p.rects[k].unit];
    boxes[k].lo[kAxisX] = u.westEdge();
    boxes[k].hi[kAxisX] = u.eastEdge();
    boxes[k].lo[kAxisY] = u.southEdge();
    boxes[k].hi[kAxisY] = u.northEdge();
  }
  std::vector<int> sides;
  for (const SeparatedPair& pair : p.pairs) sides.push_back(cheapestSide(p, pair, boxes));
  for (const int side : sides) ASSERT_EQ(sideAxis(side), kAxisX);  // all in a row

  std::vector<DifferenceRow> fixed[kAxes] = {p.rows[kAxisX], p.rows[kAxisY]};
  addShapeRows(chooseShapes(p, boxes), fixed);  // 10' rooms stay 10' rooms
  const RepairResult r = repairSides(p, fixed, boxes, sides, 50, 1'000'000);
  ASSERT_TRUE(r.feasible);
  int stacked = 0;
  for (const int side : sides) stacked += sideAxis(side) == kAxisY;
  EXPECT_GE(stacked, 1);
  for (int axis = 0; axis < kAxes; ++axis) {
    const LongestPathResult paths =
        longestPaths(2 * static_cast<int>(boxes.size()), r.rows[axis], edgesOf(boxes, axis));
    EXPECT_TRUE(paths.feasible);
  }
}

// A bedroom and a kitchen side by side with a 2' gap, a bath just above the
// gap: the accessway spans the gap inside the rooms' shared wall, touches
// both, and keeps clear of the bath.
TEST(AccesswayPlacementTest, SpansTheGapOnTheSharedWall) {
  auto b = makeStartupBuilding();
  Unit& site = *b->boundary();
  site.eastExtent = site.westExtent = site.northExtent = site.southExtent = 40;
  Unit* bedroom = b->units[b->addBedroom()].get();
  Unit* kitchen = b->units[b->addKitchen()].get();
  Unit* bath = b->units[b->addBathroom()].get();
  const int a = b->addAccessway(bedroom, kitchen);
  Unit* accessway = b->units[a].get();
  bedroom->x = -6.0;  // x from -11 to -1, y from -5 to 5
  kitchen->x = 6.0;   // x from 1 to 11
  kitchen->y = 2.0;   // y from -3 to 7: the shared wall is -3 .. 5
  bath->x = 0.0;
  bath->y = 10.6;  // y from 5.6: above both rooms' shared wall
  bath->northExtent = bath->southExtent = 5.0;

  const LayoutProgram p = readLayoutProgram(*b);
  ASSERT_EQ(p.accessways.size(), 1u);
  const AccesswayTie& tie = p.accessways[0];
  const auto boxOf = [](const Unit& u) {
    Box box;
    box.lo[kAxisX] = u.westEdge();
    box.hi[kAxisX] = u.eastEdge();
    box.lo[kAxisY] = u.southEdge();
    box.hi[kAxisY] = u.northEdge();
    return box;
  };
  placeAccessway(tie, boxOf(*bedroom), boxOf(*kitchen), *accessway);

  EXPECT_LT(accessway->westEdge(), bedroom->eastEdge());
  EXPECT_GT(accessway->eastEdge(), kitchen->westEdge());
  EXPECT_GE(accessway->southEdge(), -3.0);
  EXPECT_LE(accessway->northEdge(), 5.0);
  EXPECT_NEAR(accessway->centerY(), 1.0, 1e-9);  // centred in the shared wall
  int checked = 0;
  b->forEachConstraint([&](const Constraint& c) {
    if (!c.names(accessway) || c.names(b->boundary())) return;
    ++checked;
    EXPECT_LT(c.evaluate(), 0.0) << "code " << c.code << " " << c.unitA->name << "/"
                                 << c.unitB->name;
  });
  EXPECT_GE(checked, 16);  // five sizes, five ties to each room, clear of the bath
}

}  // namespace
}  // namespace planwright
