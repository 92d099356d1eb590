// The solver against classic problems with known solutions.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "run_helpers.h"

namespace planwright::fsqp::testing {
namespace {

struct ClassicCase {
  const char* problem;
  bool startFeasible;        // bounds, linear constraints, nonlinear inequalities
  double solutionTolerance;  // on each x_i
};

// gtest wants these suffixes unique and made of letters, digits or underscores, so problem names
// in the table must keep to that.
std::string caseName(const ::testing::TestParamInfo<ClassicCase>& param) {
  return param.param.problem;
}

// Both TEST_P bodies run for each row of the table, so its nine problems make 18 tests.
class ClassicProblemTest : public ::testing::TestWithParam<ClassicCase> {};

TEST_P(ClassicProblemTest, ReachesTheKnownSolution) {
  const ClassicCase c = GetParam();
  const ClassicProblem p = classicProblem(c.problem);
  const RunResult r = runProblem(p);

  EXPECT_EQ(r.inform, 0) << r.summary.briefReport();
  EXPECT_EQ(r.summary.status, Status::Converged);
  for (int i = 0; i < p.variables; ++i)
    EXPECT_NEAR(r.x[i], p.solution[i], c.solutionTolerance) << "x[" << i << "]";
  // The allowance is absolute near zero and relative for large values: an optimum of 0 allows
  // 1e-6, one of 99 allows 1e-4.
  EXPECT_NEAR(r.f, p.optimalObjective, 1e-6 * (1.0 + std::fabs(p.optimalObjective)));
  EXPECT_DOUBLE_EQ(r.summary.objective, r.f);
  EXPECT_EQ(r.summary.startFeasible, c.startFeasible);
  // The flag must be set exactly when the start was infeasible, so generating a point needlessly
  // fails as well.
  EXPECT_EQ(r.summary.feasiblePointGenerated, !c.startFeasible);
  EXPECT_LE(r.summary.maxViolation, 1e-7);
  // Recomputes the violation from the returned x, since the bound above tests just what the solver
  // reports about itself.
  EXPECT_NEAR(r.summary.maxViolation, violationAt(p, r.x), 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Problems, ClassicProblemTest,
    ::testing::Values(ClassicCase{"EqualityQp", false, 1e-6},
                      ClassicCase{"BoundedRosenbrock", true, 1e-6},
                      ClassicCase{"HS21", false, 1e-6}, ClassicCase{"HS35", true, 1e-5},
                      ClassicCase{"HS43", true, 1e-4}, ClassicCase{"HS71", true, 1e-4},
                      ClassicCase{"HS76", true, 1e-5}, ClassicCase{"HS6", true, 1e-4},
                      ClassicCase{"InfeasibleStartParabola", false, 1e-5}),
    caseName);

// The same problems with the settings the layout optimizer uses (coarse
// difference step, eps 0.01) must still end normally near the solution.
TEST_P(ClassicProblemTest, ConvergesWithTheOptimizersSettings) {
  const ClassicProblem p = classicProblem(GetParam().problem);
  RunOptions options;
  options.eps = 0.01;
  options.epseqn = 0.01;
  options.udelta = 0.001;
  const RunResult r = runProblem(p, options);
  EXPECT_EQ(r.inform, 0) << r.summary.briefReport();
  // The row's solutionTolerance plays no part here: x may stop short of the solution as long as f
  // is close. An optimum of 0 allows 0.05, one of 19 allows 1.
  EXPECT_NEAR(r.f, p.optimalObjective, 0.05 * (1.0 + std::fabs(p.optimalObjective)));
  EXPECT_LE(r.summary.maxViolation, 0.01);
}

}  // namespace
}  // namespace planwright::fsqp::testing
