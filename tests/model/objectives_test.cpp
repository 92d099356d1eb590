// The objective catalogue, the active list and the two sums.
#include "model_fixtures.h"

namespace planwright {
namespace {

using testing::addPlacedUnit;
using testing::placeUnit;

// Checks the building's list of objectives, the separate list of active ones, and the values that
// objectives compute. An objective sits in the catalogue at the index equal to its id and counts
// towards the two sums once it has been activated. The active list points at the catalogue's own
// objects, so a weight changed after activation still takes effect. The later tests place units of
// known area and evaluate objectives straight from the catalogue, with no activation.
TEST(ObjectiveCatalogueTest, StartupAddsFiveInOrderNoneActive) {
  auto b = makeStartupBuilding();
  const char* const names[] = {"Minimize Heating Cost", "Minimize Wasted Space",
                               "Minimize Hall Size", "Minimize Cooling Cost",
                               "Minimize Lighting Cost"};
  ASSERT_EQ(b->objectiveCount, 5);
  for (int k = 0; k < 5; ++k) {
    EXPECT_STREQ(b->objectives[k]->name, names[k]);
    EXPECT_EQ(b->objectives[k]->id, k);
    EXPECT_EQ(b->objectives[k]->weight, 1.0);
  }
  EXPECT_EQ(b->activeObjectiveCount, 0);
  EXPECT_EQ(b->sumObjectives(), 0.0);
  EXPECT_EQ(b->weightedObjective(), 0.0);
}

// addObjective returns the new index, 0 to 49 here, or -1 when the catalogue is full, in which
// case the count stays as it was. The same kind of objective may be added repeatedly.
TEST(ObjectiveCatalogueTest, CatalogueRefusesTheFiftyFirst) {
  Building b(1);
  for (int k = 0; k < kMaxObjectives; ++k) {
    EXPECT_EQ(b.addObjective(std::make_unique<HallSize>(&b)), k);
  }
  EXPECT_EQ(b.addObjective(std::make_unique<HallSize>(&b)), -1);
  EXPECT_EQ(b.objectiveCount, kMaxObjectives);
}

// The hall is 5 x 2 = 10 sq ft, and two entries in the active list make the plain sum 20.
TEST(ActiveObjectivesTest, ActivateTwiceCountsTwiceAndOneDeactivateRemovesBoth) {
  auto b = makeStartupBuilding();
  Unit& hall = addPlacedUnit(*b, "Hall", 0, 5, 0, 2);
  hall.kind = Hall;
  Objective* hallSize = b->objectives[kHallSizeObjective].get();
  b->activateObjective(hallSize);
  b->activateObjective(hallSize);
  EXPECT_EQ(b->activeObjectiveCount, 2);
  EXPECT_DOUBLE_EQ(b->sumObjectives(), 20);
  // Set after both activations and still applied to each entry: 3 * 10 + 3 * 10 = 60.
  hallSize->weight = 3;
  EXPECT_DOUBLE_EQ(b->weightedObjective(), 60);
  b->deactivateObjective(hallSize);
  EXPECT_EQ(b->activeObjectiveCount, 0);
  EXPECT_EQ(b->isObjectiveActive(kHallSizeObjective), 0);
}

TEST(ActiveObjectivesTest, DeactivatingKeepsTheOthersInOrder) {
  auto b = makeStartupBuilding();
  for (int k = 0; k < 5; ++k) b->activateObjective(b->objectives[k].get());
  b->deactivateObjective(b->objectives[kWastedSpaceObjective].get());
  ASSERT_EQ(b->activeObjectiveCount, 4);
  // Wasted space has id 1, so the entries behind it move up by one place without changing their
  // order.
  const int expected[] = {0, 2, 3, 4};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(b->activeObjectives[k]->id, expected[k]);
  EXPECT_EQ(b->isObjectiveActive(kWastedSpaceObjective), 0);
  EXPECT_EQ(b->isObjectiveActive(kLightingCostObjective), 1);
}

TEST(ActiveObjectivesTest, ActiveListHoldsAtMostFifty) {
  auto b = makeStartupBuilding();
  // Five calls more than the list can hold; the surplus ones leave the count at the limit.
  for (int k = 0; k < kMaxActiveObjectives + 5; ++k) b->activateObjective(b->objectives[0].get());
  EXPECT_EQ(b->activeObjectiveCount, kMaxActiveObjectives);
}

// The boundary is 40 x 30 with no rooms in it, so all 1200 sq ft are wasted. sumObjectives ignores
// weights, while weightedObjective multiplies the 1200 by 0.
TEST(ActiveObjectivesTest, ZeroWeightStaysInTheSumButLeavesTheWeightedObjective) {
  auto b = makeStartupBuilding();
  placeUnit(*b->boundary(), 0, 40, 0, 30);
  Objective* wasted = b->objectives[kWastedSpaceObjective].get();
  b->activateObjective(wasted);
  wasted->weight = 0;
  EXPECT_DOUBLE_EQ(b->sumObjectives(), 1200);
  EXPECT_DOUBLE_EQ(b->weightedObjective(), 0);
}

TEST(WastedSpaceTest, CountsLivingSpaceFullyAndPlainOrServiceHalf) {
  struct Case {
    int kind;
    double share;  // of the unit's 100 sq ft that counts as used
  };
  // From a boundary of 1200 sq ft, a bedroom leaves 1100, a plain unit 1150 and a hall the full
  // 1200.
  const Case cases[] = {{Bedroom, 1}, {Living, 1},    {Plain, 0.5},  {Service, 0.5},
                        {Hall, 0},    {Accessway, 0}, {Enclosure, 0}};
  for (const Case& c : cases) {
    // A fresh building for each case keeps the units of earlier cases out of the used area.
    Building b(1);
    addDefaultObjectives(b);
    placeUnit(*b.boundary(), 0, 40, 0, 30);
    addPlacedUnit(b, "U", 1, 11, 1, 11).kind = c.kind;
    EXPECT_DOUBLE_EQ(b.objectives[kWastedSpaceObjective]->evaluate(), 1200 - 100 * c.share)
        << "kind " << c.kind;
  }
}

// The bedroom's 10 x 12 = 120 counts in full and the plain unit's 10 x 10 = 100 by half, so 1200 -
// 120 - 50 = 1030.
TEST(WastedSpaceTest, BedroomAndPlainInsideAFortyByThirtyBoundary) {
  Building b(1);
  addDefaultObjectives(b);
  placeUnit(*b.boundary(), 0, 40, 0, 30);
  addPlacedUnit(b, "Bedroom", 1, 11, 1, 13).kind = Bedroom;
  addPlacedUnit(b, "Plain", 20, 30, 1, 11).kind = Plain;
  EXPECT_DOUBLE_EQ(b.objectives[kWastedSpaceObjective]->evaluate(), 1030);
}

TEST(HallSizeTest, SumsHallsButNeverTheBoundaryOrAccessways) {
  Building b(1);
  addDefaultObjectives(b);
  placeUnit(*b.boundary(), 0, 40, 0, 30);
  // Even when marked as a hall, the boundary must stay out; counting it would add 1200 to the
  // result.
  b.boundary()->kind = Hall;
  addPlacedUnit(b, "Hall", 0, 10, 0, 3).kind = Hall;
  addPlacedUnit(b, "Hall 2", 0, 2, 0, 5).kind = Hall;
  addPlacedUnit(b, "A", 0, 3, 0, 3).kind = Accessway;
  // The halls give 10 * 3 + 2 * 5 = 40; the accessway's 9 sq ft are left out.
  EXPECT_DOUBLE_EQ(b.objectives[kHallSizeObjective]->evaluate(), 40);
}

TEST(EnergyObjectivesTest, EvaluateTheBuildingsCosts) {
  auto b = makeStartupBuilding();
  // The boundary gets a real size first, so the costs compared below are those of a 40 x 30
  // building.
  placeUnit(*b->boundary(), -20, 20, -15, 15);
  EXPECT_DOUBLE_EQ(b->objectives[kHeatingCostObjective]->evaluate(), b->heatingCost());
  EXPECT_DOUBLE_EQ(b->objectives[kCoolingCostObjective]->evaluate(), b->coolingCost());
  EXPECT_DOUBLE_EQ(b->objectives[kLightingCostObjective]->evaluate(), b->lightingCost());
}

}  // namespace
}  // namespace planwright
