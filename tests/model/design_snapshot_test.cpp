// Snapshots of a design in memory: restoring one gives back the very design,
// settings the design file drops included, and a change to any one field
// tells two designs apart.
#include <functional>
#include <memory>
#include <vector>

#include "model/constraints/edge_sharing.h"
#include "model/constraints/natural_light.h"
#include "model/constraints/proportions.h"
#include "model/design_snapshot.h"
#include "model_fixtures.h"

namespace planwright::testing {
namespace {

// Builds one small design and checks that a snapshot can bring it back after edits and can tell it
// from a changed copy. The constructor fills the building before each test; a test then takes a
// snapshot, edits the building in place, compares with a second snapshot and restores the first.
// The building is the shared state, and restoring writes into that same object, so units must be
// looked up again through it afterwards. Besides comparing snapshots, the first test reads the
// restored building directly.
class DesignSnapshotTest : public ::testing::Test {
 protected:
  // The tests rely on the order of units made here: the boundary is unit 0, the kitchen 1, the
  // bedroom 2 and the accessway between them 3.
  DesignSnapshotTest() : building(makeStartupBuilding()) {
    Building& b = *building;
    Unit& kitchen = addPlacedUnit(b, "Kitchen", -10, -2, -4, 4);
    Unit& bedroom = addPlacedUnit(b, "Bedroom 1", 1, 13, -5, 5);
    b.applyRoomDefaults(&kitchen);
    b.applyRoomDefaults(&bedroom);
    kitchen.addWindow(South);
    // Read back through units[1] at the end of the restore test, after the kitchen has been
    // deleted.
    kitchen.minOverlap = 1.5;
    b.addAccessway(&kitchen, &bedroom);
    // What a design file loses: ratios, natural light, a single allowed side.
    b.addConstraint(std::make_unique<LengthToWidthRatio>(&bedroom, 0.3));
    b.addConstraint(std::make_unique<WidthToLengthRatio>(&bedroom, 0.6));
    b.addConstraint(std::make_unique<MinNaturalLight>(&kitchen, 42.0));
    // Sides run north, south, east, west, so the single 1 allows the east side.
    const int onlyEast[kSideCount] = {0, 0, 1, 0};
    b.addConstraint(std::make_unique<ShareValidEdge>(&bedroom, b.boundary(), onlyEast));
    // A weight other than the starting 1.0, so that a restore which merely reset the weights would
    // show.
    b.objectives[2]->weight = 3.5;
    // Objective 2 is activated before objective 0, so the active list differs from catalogue
    // order.
    b.activateObjective(b.objectives[2].get());
    b.activateObjective(b.objectives[0].get());
  }

  // Values come in table order, so two results can be compared entry by entry. They complement
  // constraintSignature, which holds codes and unit indices but no bounds: a ratio restored as 0.5
  // instead of 0.3 would show up here alone.
  std::vector<double> constraintValues() const {
    std::vector<double> values;
    building->forEachConstraint([&](const Constraint& c) { values.push_back(c.evaluate()); });
    return values;
  }

  std::unique_ptr<Building> building;
};

TEST_F(DesignSnapshotTest, RestoringGivesBackTheVeryDesign) {
  Building& b = *building;
  // The signature, values and objective must be read now, before the edits, as they are the
  // expected results after the restore.
  const DesignSnapshot taken = takeSnapshot(b);
  const std::string signature = constraintSignature(b);
  const std::vector<double> values = constraintValues();
  const double objective = b.weightedObjective();

  // Change everything a designer can.
  b.deleteUnit(1);
  b.units[1]->x += 7;
  b.units[1]->setName("Renamed");
  b.objectives[2]->weight = 1;
  b.deactivateObjective(b.objectives[0].get());
  b.addUnit();
  // Without this check the later comparison would prove little: a sameDesign that returned true
  // for everything would pass it.
  ASSERT_FALSE(sameDesign(taken, takeSnapshot(b)));

  restoreSnapshot(taken, b);
  EXPECT_TRUE(sameDesign(taken, takeSnapshot(b)));
  EXPECT_EQ(constraintSignature(b), signature);
  // Exact equality of doubles is intended, since a restored design must compute from the very same
  // numbers.
  EXPECT_EQ(constraintValues(), values);
  EXPECT_EQ(b.weightedObjective(), objective);
  ASSERT_EQ(b.unitCount, 4);
  // The accessway points at other units, so a restore has to aim these pointers at the units now
  // in the table, not at ones the deletion removed.
  const Unit& accessway = *b.units[3];
  EXPECT_EQ(accessway.endA, b.units[1].get());
  EXPECT_EQ(accessway.endB, b.units[2].get());
  for (int i = 0; i < b.unitCount; ++i) {
    // Each unit's own index and its pointer back to the building must agree with its place in the
    // table.
    EXPECT_EQ(b.units[i]->index, i);
    EXPECT_EQ(b.units[i]->building, &b);
  }
  EXPECT_EQ(b.units[1]->minOverlap, 1.5);
  EXPECT_EQ(b.objectives[2]->weight, 3.5);
}

TEST_F(DesignSnapshotTest, AnyOneChangeTellsTwoDesignsApart) {
  const DesignSnapshot taken = takeSnapshot(*building);
  // Each entry alters one kind of state, from geometry and names to constraint bounds, weights,
  // the active list and the number of units. The units are fetched through b inside each lambda,
  // so no pointer outlives a restore. The first shifts x by just 0.001, so a comparison with a
  // looser tolerance would fail.
  const std::vector<std::function<void(Building&)>> changes = {
      [](Building& b) { b.units[1]->x += 0.001; },
      [](Building& b) { b.units[2]->northExtent -= 1; },
      [](Building& b) { b.units[2]->setName("Bedroom 2"); },
      [](Building& b) { b.units[2]->addWindow(North); },
      [](Building& b) { b.units[1]->kind = Service; },
      [](Building& b) { b.setConstraintValue(kMinArea, b.units[1].get(), b.units[1].get(), 90); },
      [](Building& b) { b.objectives[4]->weight = 2; },
      [](Building& b) { b.deactivateObjective(b.objectives[2].get()); },
      [](Building& b) { b.addUnit(); },
  };
  for (std::size_t k = 0; k < changes.size(); ++k) {
    // The checks below are shared by all the changes, so the trace says which one failed: change 0
    // is the shift of x, change 6 the objective weight.
    SCOPED_TRACE("change " + std::to_string(k));
    changes[k](*building);
    EXPECT_FALSE(sameDesign(taken, takeSnapshot(*building)));
    // Undoing the change before the next one keeps each comparison down to a single difference.
    restoreSnapshot(taken, *building);
    EXPECT_TRUE(sameDesign(taken, takeSnapshot(*building)));
  }
}

}  // namespace
}  // namespace planwright::testing
