// The solver's two calls: Problem and Options, and the run contract's
// positional list that unpacks into them. Both must give the same run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_helpers.h"

namespace planwright::fsqp::testing {
namespace {

// The RunOptions of run_helpers.h as Options; mode decoded by hand.
Options optionsOf(const RunOptions& o) {
  Options options;
  // The digits of mode are taken apart here. For 211 the ones digit gives min |f|, the tens digit
  // the nonmonotone search, and the hundreds digit 2 puts the objective first.
  options.minimizeAbsoluteObjective = o.mode % 10 == 1;
  options.nonmonotoneSearch = o.mode / 10 % 10 == 1;
  options.checkOrder =
      o.mode / 100 == 1 ? CheckOrder::ConstraintsFirst : CheckOrder::ObjectiveFirst;
  options.printLevel = o.iprint;
  options.maxIterations = o.miter;
  options.infiniteBound = kInfiniteBound;
  options.directionTolerance = o.eps;
  options.equalityTolerance = o.epseqn;
  options.minimumDifferenceStep = o.udelta;
  return options;
}

struct CallCase {
  std::string problem;
  int mode;
  int miter;
};
// GoogleTest finds this by its name and parameter type and uses it to describe a failing case.
// Without it the struct would be printed as raw bytes.
void PrintTo(const CallCase& c, std::ostream* os) {
  *os << c.problem << " mode " << c.mode << " miter " << c.miter;
}

class SolveCallTest : public ::testing::TestWithParam<CallCase> {};

// The comparisons are exact and without tolerances: both calls should do the same arithmetic, so
// an option lost or swapped on one of the two ways shows even if it moves the result slightly.
TEST_P(SolveCallTest, StructsAndThePositionalListGiveTheSameRun) {
  const ClassicProblem p = classicProblem(GetParam().problem);
  RunOptions run;
  run.mode = GetParam().mode;
  run.miter = GetParam().miter;
  const RunResult positional = runProblem(p, run);

  std::vector<double> x = p.start;
  const Summary s = solve(problemOf(p), optionsOf(run), x.data());
  EXPECT_EQ(s.status, positional.summary.status);
  EXPECT_EQ(s.iterations, positional.summary.iterations);
  EXPECT_EQ(s.feasibilityIterations, positional.summary.feasibilityIterations);
  EXPECT_EQ(x, positional.x);
  EXPECT_EQ(s.objective, positional.f);
  // The positional outputs are exactly the summary's values.
  ASSERT_EQ(static_cast<int>(s.constraintValues.size()), p.counts.total());
  // The positional g may be longer than the number of constraints, so its leading total() values
  // are compared.
  EXPECT_EQ(s.constraintValues,
            std::vector<double>(positional.g.begin(), positional.g.begin() + p.counts.total()));
  // One multiplier per variable, one per constraint and one for the objective: 4 + 2 + 1 = 7 for
  // HS71.
  ASSERT_EQ(static_cast<int>(s.multipliers.size()), p.variables + p.counts.total() + 1);
  EXPECT_EQ(s.multipliers, positional.lambda);
}

// The case with miter 1 ends at its limit, so the two calls are also compared on a run that did
// not converge.
INSTANTIATE_TEST_SUITE_P(Problems, SolveCallTest,
                         ::testing::Values(CallCase{"HS71", 100, 500}, CallCase{"HS71", 211, 500},
                                           CallCase{"HS6", 110, 500}, CallCase{"HS21", 201, 500},
                                           CallCase{"InfeasibleStartParabola", 100, 1},
                                           CallCase{"BoundedRosenbrock", 100, 3}));

TEST(SolveCall, DefaultOptionsSolveSilentlyWithForwardDifferences) {
  const ClassicProblem p = classicProblem("HS71");
  std::vector<double> x = p.start;
  ::testing::internal::CaptureStdout();
  // The tolerances are the defaults of Options and not those of RunOptions, so the objective is
  // checked more loosely than in tests of the classic problems.
  const Summary s = solve(problemOf(p), Options{}, x.data());
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
  EXPECT_TRUE(s.converged()) << s.briefReport();
  EXPECT_NEAR(s.objective, p.optimalObjective, 1e-4);
}

TEST(SolveCall, InconsistentStructsEndBeforeTheRunAndLeaveXAlone) {
  const ClassicProblem p = classicProblem("HS71");
  std::vector<double> lower = p.lower;
  // Crosses the bounds of one variable. The iteration limit below is spoilt too, and the message
  // must name both faults, so the check may not stop at the first.
  lower[2] = p.upper[2] + 1.0;
  Problem problem = problemOf(p);
  // The problem points at the vector and does not hold a copy made here, so lower has to live
  // until solve returns.
  problem.lower = lower.data();
  Options options;
  options.maxIterations = -1;
  std::vector<double> x = p.start;
  const Summary s = solve(problem, options, x.data());
  EXPECT_EQ(s.status, Status::InconsistentInput);
  EXPECT_EQ(s.inform(), 7);
  // The message uses the positional list's names, with the variable's index counted from 0.
  EXPECT_NE(s.message.find("bl[2]"), std::string::npos) << s.message;
  EXPECT_NE(s.message.find("miter = -1"), std::string::npos) << s.message;
  EXPECT_EQ(x, p.start);
  // Empty, not filled with zeros: the run ended before there were constraint values to report.
  EXPECT_TRUE(s.constraintValues.empty());
}

}  // namespace
}  // namespace planwright::fsqp::testing
