// How the solver's constraint numbers map onto the building's tables in the
// normal and the tunneling problem, and what the objectives evaluate.
#include <cstdio>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "model/building_setup.h"
#include "optimizer/design_vector.h"
#include "optimizer/problem_callbacks.h"

namespace planwright {
namespace {

// A constraint whose value names it: 100 * table + position.
class Numbered final : public Constraint {
 public:
  // The label is passed on as the constraint's value and evaluate() returns it as it is, so a
  // result such as 21 tells which constraint was reached, whatever the unit's geometry.
  Numbered(int inequalityFlag, int nonlinearFlag, Unit* u, double label)
      : Constraint(0, inequalityFlag, nonlinearFlag, u, u, label) {}
  double evaluate() const override { return value; }
  std::string description() const override { return ""; }
};

// Two constraints in each table: [1][1] 11, 12; [1][0] 21, 22; [0][1] 31,
// 32; [0][0] 41, 42.
class CallbackTest : public ::testing::Test {
 protected:
  CallbackTest() : b(makeStartupBuilding()) {
    // The boundary's own constraints would take up numbers in the tables and shift the ones added
    // below.
    b->removeConstraintsOfUnit(b->boundary());
    const struct {
      int inequality, nonlinear, label;
    } tables[] = {{1, 1, 10}, {1, 0, 20}, {0, 1, 30}, {0, 0, 40}};
    for (const auto& t : tables) {
      for (int k = 1; k <= 2; ++k) {
        b->addConstraint(
            std::make_unique<Numbered>(t.inequality, t.nonlinear, b->boundary(), t.label + k));
      }
    }
    // n and x describe the building as it stands now. A test that adds a unit must refresh both
    // before it uses call() or makeReference().
    n = designVariableCount(*b);
    x.resize(n);
    getDesignVariables(*b, x.data(), n);
  }
  double call(void (*callback)(int, int, const double*, double*, void*), int j) {
    // Starting at -1 shows whether the callback wrote a result at all, which matters where 0 is
    // expected.
    double value = -1;
    CallbackData data{b.get()};
    callback(n, j, x.data(), &value, &data);
    return value;
  }
  void makeReference() {
    // The new building has no window flags set, so x fits its layout only while the design has no
    // open windows. The reference gets the geometry in x, not the building's current one, so
    // changes made to x beforehand are included.
    b->referenceDesign = std::make_unique<Building>(b->unitCount);
    setDesignVariables(x.data(), *b->referenceDesign, n);
  }
  std::unique_ptr<Building> b;
  int n = 0;
  std::vector<double> x;
};

// Numbers 1 and 2 are nonlinear inequalities, 3 and 4 linear ones, 5 and 6 nonlinear equalities, 7
// and 8 linear ones. The counts inequalities and equalities include the nonlinear ones, so both
// are 4.
TEST_F(CallbackTest, NormalProblemNumbersTheFourTablesInSolverOrder) {
  const double expected[] = {11, 12, 21, 22, 31, 32, 41, 42};
  for (int j = 1; j <= 8; ++j) EXPECT_EQ(call(constraintCallback, j), expected[j - 1]) << j;
  const fsqp::ConstraintCounts counts = normalProblemCounts(*b);
  EXPECT_EQ(counts.nonlinearInequalities, 2);
  EXPECT_EQ(counts.inequalities, 4);
  EXPECT_EQ(counts.nonlinearEqualities, 2);
  EXPECT_EQ(counts.equalities, 4);
}

TEST_F(CallbackTest, TunnelingProblemInsertsTheBoundAndTheCentreEqualities) {
  b->activateObjective(b->objectives[kHallSizeObjective].get());  // 0 here
  b->referenceObjective = 5;
  makeReference();
  b->referenceDesign->boundary()->x -= 3;  // centres differ by (3, 0)
  // The bound comes third, right after the nonlinear inequalities, as the current objective less
  // the reference: 0 - 5 = -5. This moves the linear inequalities to 4 and 5 and the equalities to
  // 6 through 9, and the centre differences in x and y end the list as 10 and 11.
  const double expected[] = {11, 12, 0 - 5, 21, 22, 31, 32, 41, 42, 3, 0};
  for (int j = 1; j <= 11; ++j)
    EXPECT_EQ(call(tunnelingConstraintCallback, j), expected[j - 1]) << j;
  const fsqp::ConstraintCounts counts = tunnelingProblemCounts(*b);
  EXPECT_EQ(counts.nonlinearInequalities, 3);
  EXPECT_EQ(counts.inequalities, 5);
  EXPECT_EQ(counts.nonlinearEqualities, 2);
  EXPECT_EQ(counts.equalities, 6);
}

// The one decoding of tunneling numbers, from below the first to past the
// last, and the callback evaluating at every number what it names.
TEST_F(CallbackTest, TunnelingNumbersDecodeIntoTheTablesTheBoundAndTheCentre) {
  makeReference();
  // Only y differs, so the two axes give different values, 0 and 4, and mixing them up would be
  // noticed.
  b->referenceDesign->boundary()->y -= 4;  // centres differ by (0, 4)
  using T = TunnelingTerm;
  const struct {
    int j;
    T::Kind kind;
    double label;  // a table constraint's value, or the centre axis
  } cases[] = {
      {0, T::Beyond, 0},           {1, T::TableConstraint, 11}, {2, T::TableConstraint, 12},
      {3, T::ObjectiveBound, 0},   {4, T::TableConstraint, 21}, {5, T::TableConstraint, 22},
      {6, T::TableConstraint, 31}, {7, T::TableConstraint, 32}, {8, T::TableConstraint, 41},
      {9, T::TableConstraint, 42}, {10, T::CentreEquality, 0},  {11, T::CentreEquality, 1},
      {12, T::Beyond, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.j);
    const TunnelingTerm term = tunnelingTermAt(*b, c.j);
    // A wrong kind must end the test here, because the fields read below belong to particular
    // kinds.
    ASSERT_EQ(term.kind, c.kind);
    if (c.kind == T::TableConstraint) {
      EXPECT_EQ(term.constraint->evaluate(), c.label);
      EXPECT_EQ(call(tunnelingConstraintCallback, c.j), c.label);
    }
    if (c.kind == T::CentreEquality) {
      EXPECT_EQ(term.centreAxis, c.label);
      EXPECT_EQ(call(tunnelingConstraintCallback, c.j), c.label == 0 ? 0 : 4);
    }
  }
}

TEST_F(CallbackTest, TunnelingIndexBeyondTheLastSaysSoAndGivesZero) {
  makeReference();
  ::testing::internal::CaptureStdout();
  // The eight table constraints, the bound and the two centre equalities make 11 the last number,
  // so 12 is the first one beyond.
  const double value = call(tunnelingConstraintCallback, 12);
  // Buffered text has to be flushed before the capture is read, or the message could be missing
  // from it.
  std::fflush(stdout);
  EXPECT_EQ(
      ::testing::internal::GetCapturedStdout(),
      "ERROR: Constraint referenced beyond array bounds\n\tconstraint() in problemDefinition\n");
  EXPECT_EQ(value, 0);
}

TEST_F(CallbackTest, NormalIndexBeyondTheLastStopsTheProgram) {
  // Unlike the tunneling problem, which prints a message and carries on, the normal one stops at
  // the first number past its eight constraints.
  EXPECT_DEATH(call(constraintCallback, 9), "j <= 0");
}

TEST(TunnelingCountsTest, NoConstraintsLeaveOnlyTheTunnelingThree) {
  // Counting needs no reference design. The three are the objective bound, counted as a nonlinear
  // inequality, and two linear equalities for the centre.
  Building b(1);
  const fsqp::ConstraintCounts normal = normalProblemCounts(b);
  EXPECT_EQ(normal.total(), 0);
  const fsqp::ConstraintCounts tunneling = tunnelingProblemCounts(b);
  EXPECT_EQ(tunneling.nonlinearInequalities, 1);
  EXPECT_EQ(tunneling.inequalities, 1);
  EXPECT_EQ(tunneling.nonlinearEqualities, 0);
  EXPECT_EQ(tunneling.equalities, 2);
}

TEST_F(CallbackTest, ObjectivesWriteTheTrialVectorFirst) {
  Unit& hall = *b->units[b->addHall()];
  b->activateObjective(b->objectives[kHallSizeObjective].get());
  b->objectives[kHallSizeObjective]->weight = 2;
  // The hall adds a second block of six, so the fixture's n and x are out of date.
  n = designVariableCount(*b);
  x.assign(n, 0.0);
  getDesignVariables(*b, x.data(), n);
  // The hall's block starts at 6 and north is its third entry. The hall then measures 10 + 5 = 15
  // by 10, and the weight of 2 doubles that area to 300.
  x[6 + 2] = 10;  // hall: north extent 10, south 5, east 5, west 5
  EXPECT_EQ(call(objectiveCallback, 1), 2 * 15 * 10);
  EXPECT_EQ(hall.northExtent, 10);

  // The tunneling objective: minus the distance of each unit's centre from
  // the reference design's; the boundary does not count.
  makeReference();
  x[0] = 100;     // boundary moves: ignored
  // A shift of 3 and 4 is a distance of 5, which the objective returns as -5. Counting the
  // boundary's move of 100 would give a far larger number.
  x[6 + 0] += 3;  // hall moves 3 east and 4 north
  x[6 + 1] += 4;
  EXPECT_DOUBLE_EQ(call(tunnelingObjectiveCallback, 1), -5);
}

TEST(TunnelingObjectiveTest, BoundaryAloneGivesZeroAndAGrownDesignStaysInBounds) {
  Building b(1);
  b.referenceDesign = std::make_unique<Building>(1);
  std::vector<double> x = {7, 7, 1, 1, 1, 1};
  double value = -1;
  CallbackData data{&b};
  tunnelingObjectiveCallback(6, 1, x.data(), &value, &data);
  EXPECT_EQ(value, 0);
  // Unit 1 now has no counterpart in the reference, so it must be left out of the sum, not looked
  // up there.
  b.addUnit();  // added after the reference was taken
  x.resize(12, 1.0);
  tunnelingObjectiveCallback(12, 1, x.data(), &value, &data);
  EXPECT_EQ(value, 0);
}

}  // namespace
}  // namespace planwright
