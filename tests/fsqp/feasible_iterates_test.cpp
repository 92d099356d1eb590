// Every main-phase iterate is feasible and, with the monotone search, no worse
// than the one before. The iterates are recorded where the objective gradient
// is taken: once at the main phase's start and once at every new iterate.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_helpers.h"

namespace planwright::fsqp::testing {
namespace {

struct IterateRecorder {
  std::vector<std::vector<double>> points;
  std::vector<double> objectives;
};

void recordingObjectiveGradient(int n, int j, const double* x, double valueAtX, double* gradient,
                                FunctionCallback function, double minimumStep, void* data) {
  auto* recorder = static_cast<IterateRecorder*>(data);
  recorder->points.emplace_back(x, x + n);
  recorder->objectives.push_back(valueAtX);
  forwardDifferenceGradient(n, j, x, valueAtX, gradient, function, minimumStep, data);
}

// Linear constraints hold to the accuracy of their differenced gradients (about
// ε·|g|/h per unit of distance from the start, h the difference step); with
// the optimizer's minimum step of 0.001 that is far below this. Nonlinear
// inequalities are checked exactly.
constexpr double kLinearRoundoff = 1e-9;
constexpr double kOptimizerMinimumStep = 0.001;
constexpr double kOptimizerEps = 0.01;

struct IterateCase {
  std::string problem;
  int mode;
  int discs;  // > 0: overlappingDiscs(discs) instead of a classic problem
};

std::string caseName(const ::testing::TestParamInfo<IterateCase>& param) {
  return param.param.problem + "Mode" + std::to_string(param.param.mode);
}

class FeasibleIteratesTest : public ::testing::TestWithParam<IterateCase> {};

ClassicProblem problemFor(const IterateCase& c) {
  if (c.discs > 0) return overlappingDiscs(c.discs);
  if (c.problem == "PinnedSlide") return pinnedSlide();
  return classicProblem(c.problem);
}

TEST_P(FeasibleIteratesTest, EveryMainPhaseIterateIsFeasible) {
  const IterateCase c = GetParam();
  const ClassicProblem p = problemFor(c);
  IterateRecorder recorder;
  RunOptions options;
  options.mode = c.mode;
  options.miter = 100;
  options.eps = kOptimizerEps;
  options.udelta = kOptimizerMinimumStep;
  options.objectiveGradient = recordingObjectiveGradient;
  options.userData = &recorder;
  const RunResult r = runProblem(p, options);
  ASSERT_TRUE(r.inform == 0 || r.inform == 3) << r.summary.briefReport();
  ASSERT_EQ(static_cast<int>(recorder.points.size()), r.summary.iterations + 1);
  EXPECT_EQ(recorder.points.back(), r.x);

  for (std::size_t k = 0; k < recorder.points.size(); ++k) {
    const std::vector<double>& x = recorder.points[k];
    EXPECT_LE(inequalityViolationAt(p, x), kLinearRoundoff) << "iterate " << k;
    for (int j = 1; j <= p.counts.nonlinearInequalities; ++j) {
      double g = 0.0;
      p.constraints(p.variables, j, x.data(), &g, nullptr);
      EXPECT_LE(g, 0.0) << "iterate " << k << ", constraint " << j;
    }
    const bool monotone = c.mode / 10 % 10 == 0 && p.counts.nonlinearEqualities == 0;
    if (monotone && k > 0) {
      EXPECT_LE(recorder.objectives[k], recorder.objectives[k - 1]) << "iterate " << k;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Problems, FeasibleIteratesTest,
                         ::testing::Values(IterateCase{"BoundedRosenbrock", 100, 0},
                                           IterateCase{"HS21", 100, 0}, IterateCase{"HS35", 100, 0},
                                           IterateCase{"HS43", 100, 0}, IterateCase{"HS43", 110, 0},
                                           IterateCase{"HS43", 200, 0}, IterateCase{"HS71", 100, 0},
                                           IterateCase{"HS71", 110, 0}, IterateCase{"HS76", 100, 0},
                                           IterateCase{"InfeasibleStartParabola", 100, 0},
                                           IterateCase{"PinnedSlide", 100, 0},
                                           IterateCase{"OverlappingDiscs12", 100, 12},
                                           IterateCase{"OverlappingDiscs12", 210, 12}),
                         caseName);

TEST(OverlappingDiscs, FeasibilityPhaseSeparatesThePileThenTheMainPhaseKeepsItApart) {
  const ClassicProblem p = overlappingDiscs(16);
  RunOptions options;
  options.eps = kOptimizerEps;
  options.udelta = kOptimizerMinimumStep;
  options.miter = 200;
  const RunResult r = runProblem(p, options);
  EXPECT_EQ(r.inform, 0) << r.summary.briefReport();
  EXPECT_FALSE(r.summary.startFeasible);
  EXPECT_TRUE(r.summary.feasiblePointGenerated);
  EXPECT_LE(inequalityViolationAt(p, r.x), kLinearRoundoff);
}

// A caller's cheaper routine of the same type (differencing only the variables
// a constraint reads) stands in for the full one without changing the run.
TEST(OverlappingDiscs, SparseGradientRoutineGivesTheSameRunAsTheFullOne) {
  const ClassicProblem p = overlappingDiscs(8);
  RunOptions options;
  options.eps = kOptimizerEps;
  options.udelta = kOptimizerMinimumStep;
  const RunResult full = runProblem(p, options);
  options.constraintGradient = overlappingDiscsSparseGradient;
  const RunResult sparse = runProblem(p, options);
  EXPECT_EQ(sparse.inform, full.inform);
  EXPECT_EQ(sparse.summary.iterations, full.summary.iterations);
  for (int i = 0; i < p.variables; ++i) EXPECT_NEAR(sparse.x[i], full.x[i], 1e-9);
}

}  // namespace
}  // namespace planwright::fsqp::testing
