// Run outcomes other than a plain normal end, the console texts, and the
// values the run writes back (x, f, g, lambda, the summary's counts).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "run_helpers.h"

namespace planwright::fsqp::testing {
namespace {

using ::testing::internal::CaptureStdout;
using ::testing::internal::GetCapturedStdout;

::testing::AssertionResult contains(const std::string& text, const std::string& part) {
  // The failure message quotes both strings, so a failed check shows the whole captured text and
  // the part that was sought.
  if (text.find(part) != std::string::npos) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "\"" << part << "\" is not in \"" << text << "\"";
}

// The discs share no point, so the feasibility phase has to give up. The run must report that with
// its own status, and not as an iteration limit or a converged run.
TEST(RunOutcome, DisjointDiscsEndPromptlyWithNoNonlinearFeasiblePoint) {
  const ClassicProblem p = disjointDiscs();
  const RunResult r = runProblem(p);
  EXPECT_EQ(r.inform, 2);
  EXPECT_EQ(r.summary.status, Status::NoNonlinearFeasiblePoint);
  EXPECT_FALSE(r.summary.startFeasible);
  EXPECT_FALSE(r.summary.feasiblePointGenerated);
  // The main iterations start from a feasible point, and none is found here. The work shows up in
  // feasibilityIterations instead, and the bound of 50 is what "promptly" means in the test's
  // name.
  EXPECT_EQ(r.summary.iterations, 0);
  EXPECT_LT(r.summary.feasibilityIterations, 50);
  // The minimax ends near the least violating point (1.5, 0), where both are 1.25.
  EXPECT_NEAR(r.summary.maxViolation, 1.25, 0.05);
  EXPECT_NEAR(r.x[0], 1.5, 0.05);
  // The reported violation is recomputed from the returned x. The much tighter tolerance than
  // above ties the summary to that very point, wherever the phase happened to stop.
  EXPECT_NEAR(r.summary.maxViolation, violationAt(p, r.x), 1e-12);
}

// Linear constraints that contradict each other end with inform 1, apart from the 2 of nonlinear
// ones. The exact comparison of x with the start shows that no partial step is written back.
TEST(RunOutcome, ContradictoryLinearConstraintsEndWithNoLinearFeasiblePoint) {
  const ClassicProblem p = contradictoryHalfPlanes();
  const RunResult r = runProblem(p);
  EXPECT_EQ(r.inform, 1);
  EXPECT_EQ(r.summary.status, Status::NoLinearFeasiblePoint);
  EXPECT_FALSE(r.summary.startFeasible);
  EXPECT_FALSE(r.summary.feasiblePointGenerated);
  EXPECT_EQ(r.x, p.start);  // left where it was
}

// Feasible at the end is not the same as generated: the flag tells whether the run itself had to
// find a feasible point. HS71 starts feasible, so it stays false although the last iterate is
// feasible too.
TEST(RunOutcome, IterationLimitFromAFeasibleStartIsNotAGeneratedFeasiblePoint) {
  RunOptions options;
  options.miter = 1;
  const RunResult r = runProblem(classicProblem("HS71"), options);
  EXPECT_EQ(r.inform, 3);
  EXPECT_EQ(r.summary.status, Status::IterationLimit);
  EXPECT_EQ(r.summary.iterations, 1);
  EXPECT_TRUE(r.summary.startFeasible);
  EXPECT_FALSE(r.summary.feasiblePointGenerated);
}

// The mirror of the test above: with the same limit of one iteration, an infeasible start swaps
// the two flags. The iteration count is still 1, because the feasibility phase's iterations are
// counted apart and do not use up miter here.
TEST(RunOutcome, IterationLimitAfterAnInfeasibleStartReportsTheGeneratedFeasiblePoint) {
  RunOptions options;
  options.miter = 1;
  const ClassicProblem p = classicProblem("InfeasibleStartParabola");
  const RunResult r = runProblem(p, options);
  EXPECT_EQ(r.inform, 3);
  EXPECT_EQ(r.summary.iterations, 1);
  EXPECT_FALSE(r.summary.startFeasible);
  EXPECT_TRUE(r.summary.feasiblePointGenerated);
  EXPECT_LE(inequalityViolationAt(p, r.x), 1e-12);
}

// The same limit of 0 gives two outcomes, depending on the start. From the ordinary start the run
// ends with 3, and from the solution with 0, so convergence has to be tested before the limit is.
// In the other order both runs would give 3.
TEST(RunOutcome, ZeroIterationsAllowedStillTestsConvergenceAtTheStart) {
  ClassicProblem p = classicProblem("HS35");
  RunOptions options;
  options.miter = 0;
  EXPECT_EQ(runProblem(p, options).inform, 3);
  p.start = p.solution;
  EXPECT_EQ(runProblem(p, options).inform, 0);
}

TEST(RunOutcome, StartAtTheOptimumEndsNormallyWithoutIterating) {
  ClassicProblem p = classicProblem("HS35");
  p.start = p.solution;
  const RunResult r = runProblem(p);
  EXPECT_EQ(r.inform, 0);
  EXPECT_EQ(r.summary.iterations, 0);
  EXPECT_TRUE(r.summary.startFeasible);
  EXPECT_FALSE(r.summary.feasiblePointGenerated);
  // Exact equality, because a run that ends before its first step has no reason to touch x, not
  // even by roundoff.
  EXPECT_EQ(r.x, p.solution);
}

// min x1²  s.t.  x1² + x2² + 1 = 0: the equality can never hold, so its
// penalty keeps growing.
void squareObjective(int, int, const double* x, double* f, void*) {
  *f = x[0] * x[0];
}
// The value is at least 1 everywhere, reached at the origin, and 3 at the start (1, 1). The
// objective pulls x[0] to 0, but no point brings the equality to zero.
void unreachableEquality(int, int, const double* x, double* h, void*) {
  *h = x[0] * x[0] + x[1] * x[1] + 1.0;
}

// The counts and bounds stay those of HS6, and the start and the two callbacks are replaced. Both
// callbacks ignore the index j, so they fit a problem with one objective and one constraint.
TEST(RunOutcome, UnsatisfiableEqualityEndsWhenItsPenaltyPassesBigbnd) {
  ClassicProblem p = classicProblem("HS6");
  p.start = {1.0, 1.0};
  p.objective = squareObjective;
  p.constraints = unreachableEquality;
  const RunResult r = runProblem(p);
  EXPECT_EQ(r.inform, 9);
  EXPECT_EQ(r.summary.status, Status::PenaltyTooLarge);
}

// The integers stand in the order in which the positional call takes them, with the mesh arguments
// left out between neq and mode. A swap of two fields here would silently spoil another argument
// than the case's name says.
struct InconsistentCase {
  const char* name;
  // nineqn is the nonlinear part of nineq, and neqn that of neq. So nineqn = 2 with nineq = 1
  // contradicts itself.
  int nf, nfsr, nineqn, nineq, neqn, neq, mode, iprint, miter;
  // Replaces lower[0]. The value 1 is HS71's own bound and changes nothing, while 6 lies above the
  // upper bound of 5.
  double lowerOfX0;
};

class InconsistentInputTest : public ::testing::TestWithParam<InconsistentCase> {};

// HS71's counts (1, 1, 1, 1) with one argument spoilt per case.
TEST_P(InconsistentInputTest, IsRejectedWithInform7AndTheSolversText) {
  const InconsistentCase c = GetParam();
  const ClassicProblem p = classicProblem("HS71");
  // HS71 needs 2 constraint values and 4 + 2 + 1 = 7 multipliers. The arrays are larger, as the
  // counts passed with them are wrong on purpose.
  std::vector<double> x = p.start, lower = p.lower, g(8), lambda(16);
  lower[0] = c.lowerOfX0;
  double f = 0.0;
  // Starts at a value that no check below accepts, so the 7 must have been written by the call.
  int inform = -1;
  const int meshPoints[1] = {0};
  CaptureStdout();
  // The positional call is made directly here, so that the counts can differ from the ones the
  // problem itself carries.
  const Summary s =
      solve(4, c.nf, c.nfsr, c.nineqn, c.nineq, c.neqn, c.neq, 0, 0, meshPoints, c.mode, c.iprint,
            c.miter, &inform, kInfiniteBound, 1e-6, 1e-8, 1e-9, lower.data(), p.upper.data(),
            x.data(), &f, g.data(), lambda.data(), p.objective, p.constraints,
            objectiveForwardDifference, constraintForwardDifference, nullptr);
  const std::string printed = GetCapturedStdout();
  EXPECT_EQ(inform, 7);
  EXPECT_EQ(s.status, Status::InconsistentInput);
  EXPECT_EQ(x, p.start);
  // Just the end of the message is fixed. The text before it may differ from case to case, so the
  // tail alone is compared.
  const std::string ending = "Error: Input parameters are not consistent.\n";
  // This must be an ASSERT: with a shorter message the unsigned subtraction below would wrap
  // around and substr would throw.
  ASSERT_GE(s.message.size(), ending.size());
  EXPECT_EQ(s.message.substr(s.message.size() - ending.size()), ending);
  // An iprint of 0 silences the console and not the summary: the message checked above is there in
  // either case.
  if (c.iprint == 0)
    EXPECT_EQ(printed, "");
  else
    EXPECT_TRUE(contains(printed, s.message));
}

// The valid row is 1, 0, 1, 1, 1, 1, 100, 1, 10, 1, and each case departs from it. The last case
// repeats the two objectives with iprint 0, to reach the silent branch. The names become parts of
// test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, InconsistentInputTest,
    ::testing::Values(
        InconsistentCase{"NonlinearAboveAllInequalities", 1, 0, 2, 1, 1, 1, 100, 1, 10, 1},
        InconsistentCase{"NonlinearAboveAllEqualities", 1, 0, 1, 1, 2, 1, 100, 1, 10, 1},
        InconsistentCase{"NegativeCount", 1, 0, -1, 1, 1, 1, 100, 1, 10, 1},
        InconsistentCase{"TwoObjectives", 2, 0, 1, 1, 1, 1, 100, 1, 10, 1},
        InconsistentCase{"SequentiallyRelatedObjectives", 1, 1, 1, 1, 1, 1, 100, 1, 10, 1},
        InconsistentCase{"ModeWithHundredsDigitThree", 1, 0, 1, 1, 1, 1, 300, 1, 10, 1},
        InconsistentCase{"ModeWithOnesDigitTwo", 1, 0, 1, 1, 1, 1, 102, 1, 10, 1},
        InconsistentCase{"ModeZero", 1, 0, 1, 1, 1, 1, 0, 1, 10, 1},
        InconsistentCase{"NegativeIterationLimit", 1, 0, 1, 1, 1, 1, 100, 1, -1, 1},
        InconsistentCase{"LowerBoundAboveUpper", 1, 0, 1, 1, 1, 1, 100, 1, 10, 6},
        InconsistentCase{"SilentWhenIprintIsZero", 2, 0, 1, 1, 1, 1, 100, 0, 10, 1}),
    [](const ::testing::TestParamInfo<InconsistentCase>& param) { return param.param.name; });

class AcceptedModeTest : public ::testing::TestWithParam<int> {};

// HS71's objective is positive on its box, so min |f| has the same solution.
TEST_P(AcceptedModeTest, SolvesHS71) {
  RunOptions options;
  options.mode = GetParam();
  const ClassicProblem p = classicProblem("HS71");
  const RunResult r = runProblem(p, options);
  EXPECT_EQ(r.inform, 0) << r.summary.briefReport();
  EXPECT_NEAR(r.f, p.optimalObjective, 1e-5);
}

// The eight values are all the combinations of a hundreds digit of 1 or 2 with a tens and a ones
// digit of 0 or 1. A ones digit of 1 asks for min |f|, which is why the sign of the objective
// matters above.
INSTANTIATE_TEST_SUITE_P(Modes, AcceptedModeTest,
                         ::testing::Values(100, 101, 110, 111, 200, 201, 210, 211));

TEST(RunPrintout, IprintZeroIsSilent) {
  CaptureStdout();
  runProblem(classicProblem("HS71"));
  EXPECT_EQ(GetCapturedStdout(), "");
}

TEST(RunPrintout, IprintOnePrintsOneSummaryOfTheRun) {
  RunOptions options;
  options.iprint = 1;
  CaptureStdout();
  const RunResult r = runProblem(classicProblem("HS71"), options);
  const std::string printed = GetCapturedStdout();
  EXPECT_TRUE(contains(printed, "inform 0"));
  // The expected count comes from the returned summary and not from a fixed number, so a solver
  // that takes another number of steps still passes as long as the print agrees with it.
  EXPECT_TRUE(contains(printed, "iterations " + std::to_string(r.summary.iterations)));
  EXPECT_EQ(printed.find("iteration 1:"), std::string::npos);  // no per-iteration lines
  EXPECT_EQ(printed.find("Warning"), std::string::npos);
}

TEST(RunPrintout, NormalEndWithALargeKuhnTuckerVectorWarns) {
  // A huge eps ends the run at its start, far from stationarity.
  RunOptions options;
  // Printing has to be on, since the warning is looked for in the console text.
  options.iprint = 1;
  options.eps = 1e6;
  CaptureStdout();
  const RunResult r = runProblem(classicProblem("BoundedRosenbrock"), options);
  const std::string printed = GetCapturedStdout();
  EXPECT_EQ(r.inform, 0);
  // Shows that the warning is earned: the run ended normally by its tolerance while the
  // Kuhn-Tucker vector was still large.
  EXPECT_GT(r.summary.kktNorm, 0.1);
  EXPECT_TRUE(contains(printed, "Warning: Norm of Kuhn-Tucker vector is large !!\n"));
}

// Counts every call a callback receives, the difference routine's included.
struct CallCounter {
  // Not owned: the problem must outlive the run that uses this counter. It has to be set before
  // the first call, because both callbacks go through it.
  const ClassicProblem* problem = nullptr;
  int objectiveCalls = 0;
  int constraintCalls = 0;
};
// The counter arrives through the run's userData pointer. The problem's own callback then gets
// nullptr, as it does elsewhere in these tests.
void countedObjective(int n, int j, const double* x, double* f, void* data) {
  auto* counter = static_cast<CallCounter*>(data);
  ++counter->objectiveCalls;
  counter->problem->objective(n, j, x, f, nullptr);
}
void countedConstraints(int n, int j, const double* x, double* g, void* data) {
  auto* counter = static_cast<CallCounter*>(data);
  ++counter->constraintCalls;
  // Constraint indices start at 1 and run over inequalities and equalities together, so HS71
  // allows 1 and 2.
  EXPECT_GE(j, 1);
  EXPECT_LE(j, counter->problem->counts.total());
  counter->problem->constraints(n, j, x, g, nullptr);
}

TEST(RunAccounting, SummaryCountsMatchTheCallbacksCalls) {
  const ClassicProblem p = classicProblem("HS71");
  CallCounter counter{&p};
  RunOptions options;
  options.objective = countedObjective;
  options.constraints = countedConstraints;
  options.userData = &counter;
  const RunResult r = runProblem(p, options);
  ASSERT_EQ(r.inform, 0);
  const Summary& s = r.summary;
  // A forward difference reuses the value at x and costs one more call per variable. With HS71's 4
  // variables, 3 gradients add 12 calls to the counted evaluations. A lower or higher total would
  // mean that the summary misses calls or invents them.
  EXPECT_EQ(counter.objectiveCalls,
            s.objectiveEvaluations + p.variables * s.objectiveGradientEvaluations);
  // The same sum for the constraints, where both counts are per single constraint, as the callback
  // computes one j at a time.
  EXPECT_EQ(counter.constraintCalls,
            s.constraintEvaluations + p.variables * s.constraintGradientEvaluations);
}

TEST(RunOutputs, FAndGHoldEveryValueAtTheFinalX) {
  const ClassicProblem p = classicProblem("HS71");
  const RunResult r = runProblem(p);
  double f = 0.0;
  // Evaluated afresh at the returned x, so an f left over from an earlier iterate or a rejected
  // trial point would show.
  p.objective(p.variables, 1, r.x.data(), &f, nullptr);
  EXPECT_DOUBLE_EQ(r.f, f);
  for (int j = 1; j <= p.counts.total(); ++j) {
    double g = 0.0;
    p.constraints(p.variables, j, r.x.data(), &g, nullptr);
    // Index j starts at 1 and the array at 0, hence j - 1.
    EXPECT_NEAR(r.g[j - 1], g, 1e-12) << "constraint " << j;
  }
}

// At HS71's solution: ∇f + λ_B + λ₁∇g₁ + λ₂∇h₂ = 0 with lambda laid out as
// [bounds (4)][g₁, h₂][objective].
TEST(RunOutputs, LambdaSatisfiesStationarityInTheCallersTerms) {
  const ClassicProblem p = classicProblem("HS71");
  const RunResult r = runProblem(p);
  ASSERT_EQ(r.inform, 0);
  const std::vector<double>& x = r.x;
  const double s = x[0] + x[1] + x[2];
  // The gradient of x1·x4·(x1 + x2 + x3) + x3, written out by hand. At (1, 5, 5, 1), s is 11 and
  // the gradient is (12, 1, 2, 11).
  const double gradF[4] = {x[3] * (s + x[0]), x[0] * x[3], x[0] * x[3] + 1, x[0] * s};
  const double prod = x[0] * x[1] * x[2] * x[3];
  // The product constraint is in the form g ≤ 0, a constant minus the product, hence the minus
  // signs. Dividing the product by one factor leaves the other three, and the lower bounds of 1
  // keep the divisors away from zero.
  const double gradG[4] = {-prod / x[0], -prod / x[1], -prod / x[2], -prod / x[3]};
  const double gradH[4] = {2 * x[0], 2 * x[1], 2 * x[2], 2 * x[3]};
  for (int i = 0; i < 4; ++i) {
    // The four bound multipliers share one slot per variable, so lambda[i] is added with its sign
    // and no separate lower and upper terms are needed.
    const double residual =
        gradF[i] + r.lambda[i] + r.lambda[4] * gradG[i] + r.lambda[5] * gradH[i];
    EXPECT_NEAR(residual, 0.0, 1e-4) << "component " << i;
  }
  EXPECT_GT(r.lambda[4], 0.0);  // the inequality is active
  // In this sign convention an active lower bound has a negative multiplier: it cancels the part
  // of the gradient that would push x1 below the bound.
  EXPECT_LT(r.lambda[0], 0.0);  // x1 sits on its lower bound
  // The slot after 4 bounds and 2 constraints belongs to the objective, whose multiplier is scaled
  // to 1.
  EXPECT_DOUBLE_EQ(r.lambda[6], 1.0);
}

// The classic problem through the entry point that takes Options, so a run
// can be asked to stop.
Summary solveWith(const ClassicProblem& p, const Options& options, std::vector<double>& x) {
  // x is both input and result. Setting it to the start on each call makes the runs of one test
  // independent of each other.
  x = p.start;
  return solve(problemOf(p), options, x.data());
}

// A stop asked for after k iterations ends the run where k iterations end
// it: at the k-th accepted iterate, which satisfies every inequality.
TEST(RunOutcome, InterruptAfterKIterationsEndsAtTheKthAcceptedIterate) {
  // The first problem starts feasible and the second does not, so the stop is tried with and
  // without a feasibility phase before the main iterations.
  for (const char* name : {"HS71", "InfeasibleStartParabola"}) {
    SCOPED_TRACE(name);
    const ClassicProblem p = classicProblem(name);
    for (const int k : {0, 1, 2}) {
      SCOPED_TRACE(k);
      Options limited;
      limited.maxIterations = k;
      std::vector<double> atLimit;
      const Summary reference = solveWith(p, limited, atLimit);
      // The reference must be cut off by its limit. If it had converged within k iterations, it
      // would be no measure for the interrupted run.
      ASSERT_EQ(reference.status, Status::IterationLimit);

      Options stopping;
      // Counts how often the run asks. With k = 2 and 3 feasibility iterations, the first five
      // questions are answered no and the sixth, before the third main iteration, yes. An extra
      // question anywhere in the run would shift the stop and break the comparison.
      int asked = 0;
      // The feasibility phase asks before each of its iterations too.
      stopping.shouldStop = [&] { return ++asked > k + reference.feasibilityIterations; };
      std::vector<double> x;
      const Summary s = solveWith(p, stopping, x);
      EXPECT_EQ(s.status, Status::Interrupted);
      EXPECT_EQ(s.inform(), informOf(Status::Interrupted));
      EXPECT_EQ(s.message, "stopped on request");
      EXPECT_EQ(s.iterations, k);
      // Exact equality: up to the stop both runs do the same arithmetic, so being asked must not
      // alter the path.
      EXPECT_EQ(x, atLimit);
      EXPECT_DOUBLE_EQ(s.objective, reference.objective);
      EXPECT_LE(inequalityViolationAt(p, x), 1e-12);
      EXPECT_STREQ(statusName(s.status), "Interrupted");
    }
  }
}

// Disjoint discs have no feasible point, so the run is bound to enter the feasibility phase. The
// answer is yes at once, and zero iterations shows that the question comes before the first one's
// work.
TEST(RunOutcome, InterruptInTheFeasibilityPhaseEndsThereWithoutMainIterations) {
  const ClassicProblem p = disjointDiscs();
  Options options;
  options.shouldStop = [] { return true; };
  std::vector<double> x;
  const Summary s = solveWith(p, options, x);
  EXPECT_EQ(s.status, Status::Interrupted);
  EXPECT_EQ(s.iterations, 0);
  EXPECT_EQ(s.feasibilityIterations, 0);
  EXPECT_FALSE(s.feasiblePointGenerated);
  // Even a run stopped this early must report the violation of the x it hands back.
  EXPECT_NEAR(s.maxViolation, violationAt(p, x), 1e-12);
}

}  // namespace
}  // namespace planwright::fsqp::testing
