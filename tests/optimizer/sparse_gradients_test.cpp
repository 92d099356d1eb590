// The skipping gradient routines give exactly the full forward-difference
// gradients on real layouts, with far fewer callback calls.
#include <vector>

#include <gtest/gtest.h>

#include "fsqp/finite_difference.h"
#include "model/building_setup.h"
#include "model/design_file.h"
#include "optimizer/design_vector.h"
#include "optimizer/problem_callbacks.h"
#include "optimizer/sparse_gradients.h"

namespace planwright {
namespace {

// Both routines get this same step. The tests compare gradients with exact equality, which
// difference quotients over two different steps would not meet.
constexpr double kStep = 0.001;

// Shared by the whole file; gradients() zeroes it before each of the two routines and reads it
// straight after.
int calls = 0;
fsqp::FunctionCallback counted = nullptr;
// A FunctionCallback is a plain function pointer and cannot carry state, so the function to
// forward to sits in `counted`. That starts null and has to be set before this is called.
void countingCallback(int n, int j, const double* x, double* value, void* data) {
  ++calls;
  counted(n, j, x, value, data);
}

struct GradientPair {
  std::vector<double> full;
  std::vector<double> skipping;
  int fullCalls = 0;
  int skippingCalls = 0;
};

// Runs both routines from the same x and the same base value. The base value is computed through
// `function` itself, before counting starts, so neither count includes it.
GradientPair gradients(Building& b, const std::vector<double>& x, int j,
                       fsqp::FunctionCallback function, fsqp::GradientCallback skipping) {
  const int n = static_cast<int>(x.size());
  CallbackData data{&b};
  double value = 0;
  function(n, j, x.data(), &value, &data);
  GradientPair g;
  // The -1 fill shows up an entry that a routine never writes: a variable it skips must still get
  // its zero, or the vectors differ.
  g.full.assign(n, -1);
  g.skipping.assign(n, -1);
  counted = function;
  calls = 0;
  fsqp::forwardDifferenceGradient(n, j, x.data(), value, g.full.data(), countingCallback, kStep,
                                  &data);
  g.fullCalls = calls;
  calls = 0;
  skipping(n, j, x.data(), value, g.skipping.data(), countingCallback, kStep, &data);
  g.skippingCalls = calls;
  return g;
}

// The shipped example, its rooms moved off their places so that every kind
// of constraint has a gradient, with heating and wasted space active.
std::unique_ptr<Building> exampleLayout(std::vector<double>& x) {
  auto b = makeStartupBuilding();
  // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and this
  // function returns the building. After a failed load the test is marked failed but goes on.
  EXPECT_TRUE(loadDesign(PLANWRIGHT_EXAMPLE_DESIGN, *b).loaded());
  b->activateObjective(b->objectives[kHeatingCostObjective].get());
  b->activateObjective(b->objectives[kWastedSpaceObjective].get());
  b->activateObjective(b->objectives[kHallSizeObjective].get());
  // The shifts grow with i, so units also move relative to each other: unit 1 goes by -3.3 in x
  // and -0.3 in y, unit 2 by -2.6 and -0.6.
  for (int i = 1; i < b->unitCount; ++i) {
    b->units[i]->x += 0.7 * i - 4;
    b->units[i]->y -= 0.3 * i;
    b->units[i]->eastExtent += 0.1 * i;
  }
  // Read only after the moves, so x and the returned building describe the same design.
  x.resize(designVariableCount(*b));
  getDesignVariables(*b, x.data(), static_cast<int>(x.size()));
  return b;
}

TEST(SparseGradientTest, ConstraintGradientsEqualTheFullRoutineOnTheExample) {
  std::vector<double> x;
  auto b = exampleLayout(x);
  const int constraints = normalProblemCounts(*b).total();
  // Guards the loop below, which would pass without checking anything if the count were zero.
  ASSERT_GT(constraints, 200);
  long fullCalls = 0, skippingCalls = 0;
  // Constraints are numbered from 1, so the last one is `constraints` itself.
  for (int j = 1; j <= constraints; ++j) {
    const GradientPair g = gradients(*b, x, j, constraintCallback, constraintGradientSkipping);
    ASSERT_EQ(g.skipping, g.full) << "constraint " << j;
    fullCalls += g.fullCalls;
    skippingCalls += g.skippingCalls;
  }
  // Fewer than a fifth of the calls: against 1000 full calls, 199 skipping calls pass and 200 do
  // not.
  EXPECT_LT(skippingCalls * 5, fullCalls);
}

// Given the constraint callbacks themselves, the routines evaluate the
// constraint in the building without writing the whole vector per variable:
// the values must still be the full routine's exactly, and the building ends
// holding x (the normal problem's constraints are all table constraints).
TEST(SparseGradientTest, DirectConstraintDifferencesEqualTheFullRoutine) {
  std::vector<double> x;
  auto b = exampleLayout(x);
  // The tunneling callbacks work against a reference design. It gets the same window flags before
  // x is written to it, so that x goes into a design with the windows it was read from.
  b->referenceDesign = std::make_unique<Building>(b->unitCount);
  for (int i = 0; i < b->unitCount; ++i)
    for (int side = 0; side < kSideCount; ++side)
      b->referenceDesign->units[i]->windowFlags[side] = b->units[i]->windowFlags[side];
  setDesignVariables(x.data(), *b->referenceDesign, static_cast<int>(x.size()));
  const int n = static_cast<int>(x.size());
  CallbackData data{b.get()};
  struct Problem {
    fsqp::FunctionCallback function;
    fsqp::GradientCallback skipping;
    int constraints;
    bool endsAtX;
  };
  // The final state is checked only where endsAtX is set; for the tunneling routine this test
  // makes no promise about what the building holds afterwards.
  for (const Problem& p : {Problem{constraintCallback, constraintGradientSkipping,
                                   normalProblemCounts(*b).total(), true},
                           Problem{tunnelingConstraintCallback, tunnelingConstraintGradientSkipping,
                                   tunnelingProblemCounts(*b).total(), false}}) {
    for (int j = 1; j <= p.constraints; ++j) {
      double value = 0;
      p.function(n, j, x.data(), &value, &data);
      std::vector<double> full(n, -1), direct(n, -1), after(n, 0);
      fsqp::forwardDifferenceGradient(n, j, x.data(), value, full.data(), p.function, kStep, &data);
      // Passes p.function itself, not countingCallback as gradients() does, since it is the bare
      // callback that leads to the direct evaluation.
      p.skipping(n, j, x.data(), value, direct.data(), p.function, kStep, &data);
      ASSERT_EQ(direct, full) << "constraint " << j;
      getDesignVariables(*b, after.data(), n);
      if (p.endsAtX) {
        ASSERT_EQ(after, x) << "constraint " << j;
      }
    }
  }
}

TEST(SparseGradientTest, ObjectiveGradientEqualsTheFullRoutine) {
  std::vector<double> x;
  auto b = exampleLayout(x);
  // The objective callback is asked for number 1, as there is a single summed objective gradient
  // to compare.
  const GradientPair g = gradients(*b, x, 1, objectiveCallback, objectiveGradientSkipping);
  EXPECT_EQ(g.skipping, g.full);
  EXPECT_LT(g.skippingCalls, g.fullCalls);
}

TEST(SparseGradientTest, TunnelingConstraintGradientsEqualTheFullRoutine) {
  std::vector<double> x;
  auto b = exampleLayout(x);
  b->referenceDesign = std::make_unique<Building>(b->unitCount);
  for (int i = 0; i < b->unitCount; ++i) {
    for (int side = 0; side < kSideCount; ++side) {
      b->referenceDesign->units[i]->windowFlags[side] = b->units[i]->windowFlags[side];
    }
  }
  setDesignVariables(x.data(), *b->referenceDesign, static_cast<int>(x.size()));
  // Moves the reference's boundary off the one in x, so the design and its reference are not
  // identical at the point where the gradients are taken.
  b->referenceDesign->boundary()->x += 2;
  const int constraints = tunnelingProblemCounts(*b).total();
  for (int j = 1; j <= constraints; ++j) {
    const GradientPair g =
        gradients(*b, x, j, tunnelingConstraintCallback, tunnelingConstraintGradientSkipping);
    ASSERT_EQ(g.skipping, g.full) << "constraint " << j;
  }
}

}  // namespace
}  // namespace planwright
