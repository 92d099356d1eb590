// The building answers its look-ups from an index by code and units; these
// tests check after every step of a range of edits (the constraint types,
// windows, units deleted in the middle and new ones made where they were,
// loads into the same building, undo snapshots restored, duplicates) that
// every answer is the one a scan of the tables gives.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/constraint_factory.h"
#include "model/design_snapshot.h"
#include "model_fixtures.h"
#include "support/scratch_dir.h"

namespace planwright {
namespace {

// What a scan of the tables says of (code, a, b), (code, u).
const Constraint* scanFirst(const Building& b, int code, const Unit* a, const Unit* c) {
  const Constraint* found = nullptr;
  b.forEachConstraint([&](const Constraint& k) {
    if (found == nullptr && k.code == code && k.unitA == a && k.unitB == c) found = &k;
  });
  return found;
}

bool scanFrom(const Building& b, int code, const Unit* u) {
  bool found = false;
  b.forEachConstraint(
      [&](const Constraint& k) { found = found || (k.code == code && k.unitA == u); });
  return found;
}

bool scanNaming(const Building& b, int code, const Unit* u) {
  bool found = false;
  b.forEachConstraint(
      [&](const Constraint& k) { found = found || (k.code == code && k.names(u)); });
  return found;
}

// Every look-up over every code, every ordered pair of the building's units
// and of a unit of another building, against the scan.
::testing::AssertionResult lookupsAgreeWithScan(const Building& b, const Unit* stranger) {
  std::vector<const Unit*> units;
  for (int i = 0; i < b.unitCount; ++i) units.push_back(b.units[i].get());
  units.push_back(stranger);
  for (int code = 0; code < kConstraintCodeCount; ++code) {
    for (const Unit* a : units) {
      if (b.hasConstraintFrom(code, a) != scanFrom(b, code, a) ||
          b.hasConstraintNaming(code, a) != scanNaming(b, code, a)) {
        return ::testing::AssertionFailure() << "code " << code << " of unit " << a->index;
      }
      for (const Unit* c : units) {
        const Constraint* scanned = scanFirst(b, code, a, c);
        if (b.findConstraint(code, a, c) != scanned ||
            b.hasConstraint(code, a, c) != (scanned != nullptr)) {
          return ::testing::AssertionFailure()
                 << "code " << code << " from " << a->index << " to " << c->index;
        }
      }
    }
  }
  return ::testing::AssertionSuccess();
}

struct Step {
  const char* label;
  std::function<void(Building&)> edit;
};

class ConstraintIndexTest : public ::testing::Test {
 protected:
  ConstraintIndexTest() : b(makeStartupBuilding()), other(2) {}

  Unit* unit(int i) const { return b->units[i].get(); }
  ConstraintType& type(ConstraintTypePosition p) const { return *b->constraintType(p); }
  // Runs the steps in order, checking every look-up after each.
  void run(const std::vector<Step>& steps) {
    for (const Step& step : steps) {
      SCOPED_TRACE(step.label);
      step.edit(*b);
      ASSERT_TRUE(lookupsAgreeWithScan(*b, other.units[1].get()));
    }
  }
  // Four rooms, a hall and two accessways, one of them between rooms 1 and 2.
  std::vector<Step> rooms() const {
    return {
        {"rooms forced inside the boundary",
         [](Building& d) {
           for (int k = 0; k < 4; ++k) ASSERT_GE(d.addRoom(), 0);
           ASSERT_GE(d.addHall(), 0);
         }},
        {"accessways",
         [](Building& d) {
           ASSERT_GE(d.addAccessway(d.units[1].get(), d.units[2].get()), 0);
           ASSERT_GE(d.addAccessway(d.units[3].get(), d.units[5].get()), 0);
         }},
    };
  }

  std::unique_ptr<Building> b;
  Building other;  // its units are in none of b's constraints
  testing::ScratchDir dir;
};

TEST_F(ConstraintIndexTest, TheConstraintTypesReplacingAndRemovingAgreeWithAScan) {
  std::vector<Step> steps = rooms();
  const std::vector<Step> types = {
      {"prohibit, overlap and prohibit again",
       [&](Building&) {
         ASSERT_TRUE(type(kProhibitIntersectionType).apply(unit(1), unit(2)));
         ASSERT_TRUE(type(kForceMinIntersectionType).apply(unit(2), unit(3)));
         ASSERT_TRUE(type(kProhibitIntersectionType).apply(unit(3), unit(2)));
       }},
      {"a room forced inside another, and back",
       [&](Building&) {
         ASSERT_TRUE(type(kForceInsideType).apply(unit(4), unit(1)));
         ASSERT_TRUE(type(kForceInsideType).apply(unit(4), unit(0)));
       }},
      {"edges, ratios and light",
       [&](Building&) {
         ASSERT_TRUE(type(kForceToEdgeType).apply(unit(1), unit(3)));
         ASSERT_TRUE(type(kLengthToWidthRatiosType).apply(unit(2), unit(2)));
         ASSERT_TRUE(type(kMinNaturalLightingType).apply(unit(2), unit(2)));
         ASSERT_TRUE(type(kSizeConstraintsType).apply(unit(2), unit(2)));
       }},
      {"windows added and one taken away",
       [&](Building&) {
         ASSERT_TRUE(unit(1)->addWindow(North));
         ASSERT_TRUE(unit(1)->addWindow(East));
         unit(1)->deleteWindow(North);
       }},
      {"types removed",
       [&](Building&) {
         type(kForceToEdgeType).removePair(unit(3), unit(1));
         type(kLengthToWidthRatiosType).removeFromUnit(unit(2));
         type(kProhibitIntersectionType).removeFromUnit(unit(1));
         type(kForceMinIntersectionType).removeFromUnit(unit(6));
       }},
      {"room defaults again", [&](Building& d) { ASSERT_TRUE(d.applyRoomDefaults(unit(2))); }},
  };
  steps.insert(steps.end(), types.begin(), types.end());
  run(steps);
}

TEST_F(ConstraintIndexTest, UnitsDeletedInTheMiddleAndMadeAgainAgreeWithAScan) {
  std::vector<Step> steps = rooms();
  const std::vector<Step> deletions = {
      // Room 2 takes its accessway along, and the units after it move down.
      {"a room in the middle deleted", [](Building& d) { ASSERT_TRUE(d.deleteUnit(2)); }},
      // New units may take the deleted units' memory: nothing of theirs may
      // linger under it.
      {"new rooms where the deleted were",
       [](Building& d) {
         ASSERT_GE(d.addBathroom(), 0);
         ASSERT_GE(d.addUnit(), 0);
         ASSERT_GE(d.addAccessway(d.units[1].get(), d.units[d.unitCount - 2].get()), 0);
       }},
      {"the first room deleted", [](Building& d) { ASSERT_TRUE(d.deleteUnit(1)); }},
      {"all but the boundary deleted", [](Building& d) { d.deleteAllButBoundary(); }},
      {"rooms again", [](Building& d) {
         ASSERT_GE(d.addKitchen(), 0);
         ASSERT_GE(d.addBedroom(), 0);
       }}};
  steps.insert(steps.end(), deletions.begin(), deletions.end());
  run(steps);
}

TEST_F(ConstraintIndexTest, LoadsAndRestoredSnapshotsAgreeWithAScan) {
  std::vector<Step> steps = rooms();
  DesignSnapshot before;
  const std::string path = dir.file("saved");
  const std::vector<Step> reloads = {
      {"saved and loaded into the same building",
       [&](Building& d) {
         ASSERT_TRUE(unit(3)->addWindow(South));
         ASSERT_TRUE(saveDesign(path.c_str(), d));
         ASSERT_TRUE(testing::loadShown(path, d).loaded());
       }},
      {"snapshot taken, then edits",
       [&](Building& d) {
         before = takeSnapshot(d);
         ASSERT_TRUE(d.deleteUnit(4));
         ASSERT_GE(d.addLivingRoom(), 0);
         ASSERT_TRUE(type(kForceToEdgeType).apply(unit(1), unit(2)));
       }},
      {"snapshot restored", [&](Building& d) { restoreSnapshot(before, d); }},
      {"edits after the restore",
       [&](Building& d) {
         ASSERT_TRUE(d.deleteUnit(1));
         ASSERT_GE(d.addDiningRoom(), 0);
       }},
      {"loaded again", [&](Building& d) { ASSERT_TRUE(testing::loadShown(path, d).loaded()); }},
  };
  steps.insert(steps.end(), reloads.begin(), reloads.end());
  run(steps);
  EXPECT_EQ(b->unitCount, 8);
}

// A design file may hold the same constraint twice: the first in table order
// is the one found, a value change reaches both, and removing one by its
// value leaves the other to be found.
TEST_F(ConstraintIndexTest, DuplicatesAreFoundInTableOrder) {
  run(rooms());
  Unit* room = unit(1);
  ASSERT_GT(b->addConstraint(makeConstraint(kMinArea, room, room, 50)), 0);
  const Constraint* original = b->findConstraint(kMinArea, room, room);
  ASSERT_NE(original, nullptr);
  EXPECT_EQ(original->value, 100);
  b->setConstraintValue(kMinArea, room, room, 70);
  int seventies = 0;
  b->forEachConstraint([&](const Constraint& c) {
    seventies += c.code == kMinArea && c.unitA == room && c.value == 70;
  });
  EXPECT_EQ(seventies, 2);
  ASSERT_GT(b->addConstraint(makeConstraint(kMinArea, room, room, 80)), 0);
  b->removeConstraintWithValue(kMinArea, room, room, 70);
  ASSERT_NE(b->findConstraint(kMinArea, room, room), nullptr);
  EXPECT_EQ(b->findConstraint(kMinArea, room, room)->value, 80);
  EXPECT_TRUE(lookupsAgreeWithScan(*b, other.units[1].get()));
  b->removeConstraint(kMinArea, room, room);
  EXPECT_EQ(b->findConstraint(kMinArea, room, room), nullptr);
  EXPECT_TRUE(lookupsAgreeWithScan(*b, other.units[1].get()));
}

}  // namespace
}  // namespace planwright
