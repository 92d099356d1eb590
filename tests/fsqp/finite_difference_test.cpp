// Forward differences: the step rule, the number and shape of calls, and the
// agreement with analytic gradients.
#include "fsqp/finite_difference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "fsqp/testing/classic_problems.h"

namespace planwright::fsqp {
namespace {

const double kSqrtEpsilon = std::sqrt(std::numeric_limits<double>::epsilon());

struct StepCase {
  double xi, minimumStep, expected;
};

class DifferenceStepTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(DifferenceStepTest, FollowsTheRule) {
  const StepCase c = GetParam();
  EXPECT_DOUBLE_EQ(forwardDifferenceStep(c.xi, c.minimumStep), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DifferenceStepTest,
    ::testing::Values(StepCase{0.0, 0.001, 0.001},               // zero counts as positive
                      StepCase{3.0, 0.001, 0.001},               // the minimum governs
                      StepCase{-3.0, 0.001, -0.001},             // negative below zero
                      StepCase{1e6, 0.001, kSqrtEpsilon * 1e6},  // relative step governs
                      StepCase{-1e6, 0.001, -kSqrtEpsilon * 1e6},
                      StepCase{0.5, 0.0, kSqrtEpsilon},  // max(1, |x|) floors the scale
                      StepCase{-0.5, 0.0, -kSqrtEpsilon}));

// f(x) = Σ c_i x_i² + x0·x1, recording every call.
struct Recorder {
  std::vector<std::vector<double>> calls;
};
void quadratic(int n, int, const double* x, double* f, void* data) {
  static_cast<Recorder*>(data)->calls.emplace_back(x, x + n);
  double sum = x[0] * x[1];
  for (int i = 0; i < n; ++i) sum += (i + 1) * x[i] * x[i];
  *f = sum;
}

TEST(ForwardDifference, CallsOncePerVariableWithOnlyThatVariableDisplaced) {
  const std::vector<double> x{2.0, -1.0, 0.0, 40.0};
  Recorder recorder;
  double fx = 0.0;
  quadratic(4, 1, x.data(), &fx, &recorder);
  recorder.calls.clear();
  std::vector<double> gradient(4);
  forwardDifferenceGradient(4, 1, x.data(), fx, gradient.data(), quadratic, 0.001, &recorder);
  ASSERT_EQ(recorder.calls.size(), 4u);
  for (int i = 0; i < 4; ++i)
    for (int k = 0; k < 4; ++k) {
      const double expected = k == i ? x[k] + forwardDifferenceStep(x[k], 0.001) : x[k];
      EXPECT_DOUBLE_EQ(recorder.calls[i][k], expected) << "call " << i << ", entry " << k;
    }
}

// For a quadratic the forward difference is the derivative at x plus h·c_i:
// this pins down both the step and its sign.
TEST(ForwardDifference, EqualsTheExactDifferenceQuotientOfAQuadratic) {
  const std::vector<double> x{2.0, -1.0, 0.0, 40.0};
  Recorder recorder;
  double fx = 0.0;
  quadratic(4, 1, x.data(), &fx, &recorder);
  std::vector<double> gradient(4);
  forwardDifferenceGradient(4, 1, x.data(), fx, gradient.data(), quadratic, 0.01, &recorder);
  const double analytic[4] = {2 * x[0] + x[1], 4 * x[1] + x[0], 6 * x[2], 8 * x[3]};
  for (int i = 0; i < 4; ++i) {
    const double h = forwardDifferenceStep(x[i], 0.01);
    EXPECT_NEAR(gradient[i], analytic[i] + (i + 1) * h, 1e-9) << "component " << i;
  }
}

void smooth(int, int, const double* x, double* f, void*) {
  *f = std::sin(x[0]) * std::exp(x[1]) + x[2] * x[2] * x[2];
}

TEST(ForwardDifference, AgreesWithTheAnalyticGradientToTheStepsOrder) {
  const std::vector<double> x{0.7, -0.3, 1.5};
  double fx = 0.0;
  smooth(3, 1, x.data(), &fx, nullptr);
  std::vector<double> gradient(3);
  forwardDifferenceGradient(3, 1, x.data(), fx, gradient.data(), smooth, 0.0, nullptr);
  const double analytic[3] = {std::cos(x[0]) * std::exp(x[1]), std::sin(x[0]) * std::exp(x[1]),
                              3 * x[2] * x[2]};
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(gradient[i], analytic[i], 1e-6) << "component " << i;
}

// A routine that differences only what a function reads must give exactly the
// full routine's entries (0 where the function does not read): the solver's
// run may not depend on which one the caller passed.
TEST(ForwardDifference, SparseRoutineOfTheDiscsEqualsTheFullOneBitForBit) {
  const testing::ClassicProblem p = testing::overlappingDiscs(5);
  const int n = p.variables;
  for (double minimumStep : {0.001, 1e-9}) {
    for (int j = 1; j <= p.counts.total(); ++j) {
      SCOPED_TRACE(j);
      double value = 0.0;
      p.constraints(n, j, p.start.data(), &value, nullptr);
      std::vector<double> full(n, -1.0), sparse(n, -1.0);
      forwardDifferenceGradient(n, j, p.start.data(), value, full.data(), p.constraints,
                                minimumStep, nullptr);
      testing::overlappingDiscsSparseGradient(n, j, p.start.data(), value, sparse.data(),
                                              p.constraints, minimumStep, nullptr);
      ASSERT_EQ(sparse, full);
    }
  }
}

// The displaced variable gets its own value back, not x + h − h, which differs
// from x in the last bits for x small beside h: a design variable left off so
// would move the layout a little with every gradient taken.
TEST(ForwardDifference, QuotientPutsTheVariableBackExactly) {
  int inexactUndos = 0;
  for (double xi : {1e-5, 3e-4, 7.77e-4, 0.1, -47.11}) {
    SCOPED_TRACE(xi);
    const double h = forwardDifferenceStep(xi, 0.001);
    inexactUndos += (xi + h) - h != xi;
    double variable = xi;
    double seen = 0.0;
    forwardDifferenceQuotient(variable, 0.0, 0.001, [&] {
      seen = variable;
      return 0.0;
    });
    EXPECT_EQ(seen, xi + h);
    EXPECT_EQ(variable, xi);
  }
  EXPECT_GT(inexactUndos, 0) << "no case tells restoring from undoing the step";
}

}  // namespace
}  // namespace planwright::fsqp
