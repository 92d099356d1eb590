// The building's four constraint tables: filing, lookups, value changes,
// removals that close the gap, capacity, and the violation test.
#include <cmath>
#include <cstdio>
#include <memory>

#include "model_fixtures.h"

namespace planwright {
namespace {

using testing::constraintSignature;

// A constraint with a value and table chosen by the test.
class FixedConstraint final : public Constraint {
 public:
  // The two flags pick the table, constraints[inequality][nonlinear]. The value v is what look-ups
  // and value changes work on, while result is what evaluate() reports; the two are independent.
  FixedConstraint(int classCode, int inequalityFlag, int nonlinearFlag, Unit* a, Unit* b, double v,
                  double result = 0.0)
      : Constraint(classCode, inequalityFlag, nonlinearFlag, a, b, v), result_(result) {}
  // Ignores the units, so a test can state an exact result without arranging any geometry.
  double evaluate() const override { return result_; }
  std::string description() const override { return "\nfixed " + std::to_string(code) + "\n"; }

 private:
  double result_;
};

class ConstraintTablesTest : public ::testing::Test {
 protected:
  ConstraintTablesTest() : b(3), u0(b.units[0].get()), u1(b.units[1].get()), u2(b.units[2].get()) {}
  // Drops the returned count, so tests that check for a refusal call addConstraint themselves.
  void add(int code, int inequality, int nonlinear, Unit* a, Unit* c, double v = 0.0) {
    b.addConstraint(std::make_unique<FixedConstraint>(code, inequality, nonlinear, a, c, v));
  }
  // Must stay declared before the pointers: members are initialized in declaration order, and the
  // pointers are read from b.units. The building owns the units they point to.
  Building b;
  Unit* u0;
  Unit* u1;
  Unit* u2;
};

TEST_F(ConstraintTablesTest, FlagsChooseTheTableAndTableOrderIsFixed) {
  // The return value is the new count of the chosen table, not of the building: the second
  // constraint filed in [1][1] gives 2, while the first in each other table gives 1.
  EXPECT_EQ(b.addConstraint(std::make_unique<FixedConstraint>(1, 1, 1, u0, u1, 0)), 1);
  EXPECT_EQ(b.addConstraint(std::make_unique<FixedConstraint>(2, 1, 1, u0, u1, 0)), 2);
  EXPECT_EQ(b.addConstraint(std::make_unique<FixedConstraint>(3, 0, 0, u0, u1, 0)), 1);
  EXPECT_EQ(b.addConstraint(std::make_unique<FixedConstraint>(4, 1, 0, u0, u1, 0)), 1);
  EXPECT_EQ(b.addConstraint(std::make_unique<FixedConstraint>(5, 0, 1, u0, u1, 0)), 1);
  EXPECT_EQ(b.constraintCounts[1][1], 2);
  EXPECT_EQ(b.totalConstraintCount(), 5);
  // [0][0], [0][1], [1][0], [1][1], each in insertion order.
  EXPECT_EQ(constraintSignature(b), "3:0:1 5:0:1 4:0:1 1:0:1 2:0:1 ");
}

TEST_F(ConstraintTablesTest, LookupsMatchCodeAndUnitsExactly) {
  add(7, 1, 0, u1, u2, 1.0);
  // Same code and units as the line above but in a later table, so findConstraint must pass over
  // it and return the one with 1.0.
  add(7, 1, 1, u1, u2, 2.0);
  add(7, 1, 0, u2, u1, 3.0);
  EXPECT_EQ(b.findConstraint(7, u1, u2)->value, 1.0);  // first in table order
  EXPECT_EQ(b.findConstraint(7, u0, u1), nullptr);
  EXPECT_EQ(b.findConstraint(8, u1, u2), nullptr);
  EXPECT_EQ(b.hasConstraint(7, u2, u1), 1);
  EXPECT_EQ(b.hasConstraint(7, u2, u0), 0);
  EXPECT_EQ(b.hasConstraintFrom(7, u2), 1);
  EXPECT_EQ(b.hasConstraintFrom(7, u0), 0);
  EXPECT_EQ(b.hasConstraintNaming(7, u1), 1);
  EXPECT_EQ(b.hasConstraintNaming(7, u0), 0);
  // Reaches every match in every table, so both constraints from u1 to u2 become 9. The one from
  // u2 to u1 has its units the other way round and keeps 3.
  b.setConstraintValue(7, u1, u2, 9.0);
  EXPECT_EQ(b.constraints[1][0][0]->value, 9.0);
  EXPECT_EQ(b.constraints[1][1][0]->value, 9.0);
  EXPECT_EQ(b.constraints[1][0][1]->value, 3.0);
}

TEST_F(ConstraintTablesTest, RemovalsCloseTheGapAndKeepTheOrder) {
  struct Case {
    const char* label;
    // The arguments after the building are its boundary, unit 1 and unit 2. The lambdas capture
    // nothing, which is what lets them convert to this plain function pointer.
    void (*remove)(Building&, Unit*, Unit*, Unit*);
    const char* remaining;
  };
  // Entries read code:first unit:second unit. "Of unit" drops all four constraints that name unit
  // 1, whatever their code; "from" drops code 7 only where unit 1 comes first, so 7:2:1 stays;
  // "naming" drops code 7 on either side; "pair with value" drops only the one holding 2.0.
  const Case cases[] = {
      {"of unit", [](Building& bb, Unit*, Unit* a, Unit*) { bb.removeConstraintsOfUnit(a); },
       "9:0:2 "},
      {"from", [](Building& bb, Unit*, Unit* a, Unit*) { bb.removeConstraintsFrom(7, a); },
       "7:2:1 8:1:2 9:0:2 "},
      {"naming", [](Building& bb, Unit*, Unit* a, Unit*) { bb.removeConstraintsNaming(7, a); },
       "8:1:2 9:0:2 "},
      {"pair", [](Building& bb, Unit*, Unit* a, Unit* c) { bb.removeConstraint(7, a, c); },
       "7:2:1 8:1:2 9:0:2 "},
      {"pair with value",
       [](Building& bb, Unit*, Unit* a, Unit* c) { bb.removeConstraintWithValue(7, a, c, 2.0); },
       "7:1:2 7:2:1 8:1:2 9:0:2 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Each case starts from the same five constraints in a building of its own.
    Building fresh(3);
    Unit* a = fresh.units[1].get();
    Unit* other = fresh.units[2].get();
    fresh.addConstraint(std::make_unique<FixedConstraint>(7, 1, 0, a, other, 1.0));
    fresh.addConstraint(std::make_unique<FixedConstraint>(7, 1, 0, other, a, 0.0));
    fresh.addConstraint(std::make_unique<FixedConstraint>(7, 1, 0, a, other, 2.0));
    fresh.addConstraint(std::make_unique<FixedConstraint>(8, 1, 0, a, other, 0.0));
    fresh.addConstraint(std::make_unique<FixedConstraint>(9, 1, 0, fresh.units[0].get(), other, 0));
    c.remove(fresh, fresh.units[0].get(), a, other);
    EXPECT_EQ(constraintSignature(fresh), c.remaining);
    const int count = fresh.constraintCounts[1][0];
    // Slots past the count must be empty. Five were filled, so looking at five from the count on
    // covers each slot a removal could have left behind; the other bound keeps the index inside
    // the table.
    for (int k = count; k < kMaxConstraintsPerTable && k < count + 5; ++k) {
      EXPECT_EQ(fresh.constraints[1][0][k], nullptr);
    }
  }
}

TEST_F(ConstraintTablesTest, AFullTableRefusesAndTheOthersStillTake) {
  for (int k = 0; k < kMaxConstraintsPerTable; ++k) add(1, 1, 1, u0, u1);
  EXPECT_FALSE(b.tableHasRoom(1, 1));
  // The third argument asks for that many free places at once: an empty table can take exactly its
  // capacity and not one more.
  EXPECT_TRUE(b.tableHasRoom(1, 0, kMaxConstraintsPerTable));
  EXPECT_FALSE(b.tableHasRoom(1, 0, kMaxConstraintsPerTable + 1));
  EXPECT_EQ(b.addConstraint(std::make_unique<FixedConstraint>(2, 1, 1, u0, u1, 0)), -1);
  EXPECT_EQ(b.constraintCounts[1][1], kMaxConstraintsPerTable);
  // Capacity belongs to each table, so the linear one still takes its first constraint.
  EXPECT_EQ(b.addConstraint(std::make_unique<FixedConstraint>(2, 1, 0, u0, u1, 0)), 1);
}

TEST(ViolationTest, ToleranceAppliesToInequalitiesAndBothSidesOfEqualities) {
  struct Case {
    int inequality;
    double value;
    int violated;
  };
  // The tolerance lies between 0.00005 and 0.0002. An inequality is broken only above it, so -50
  // passes, while an equality is broken on either side. NaN must count as violated, although a
  // test such as abs(result) > tolerance would be false for it.
  const Case cases[] = {
      {1, 0.00005, 0},  {1, 0.0002, 1},  {1, -50, 0},
      {1, 0, 0},        {0, 0.00005, 0}, {0, 0.0002, 1},
      {0, -0.00005, 0}, {0, -0.0002, 1}, {0, std::nan(""), 1},
  };
  Building b(1);
  for (const Case& c : cases) {
    // The stored value stays 0 and only the result varies, so the verdict has to come from
    // evaluate().
    const FixedConstraint constraint(1, c.inequality, 1, b.units[0].get(), b.units[0].get(), 0,
                                     c.value);
    EXPECT_EQ(b.isViolated(constraint), c.violated) << c.inequality << " " << c.value;
  }
}

}  // namespace
}  // namespace planwright
