/*
 * Runs the solver once from the building's current design and packs how it ended into a
 * SolverOutcome. The solver works on a copy of the design variables and reaches the building
 * through the callback data. The call record is shared between runs, so it is reset just before
 * the solve and read right after.
 */
#include "feasible_sqp_run.h"

#include <chrono>
#include <string>
#include <vector>

#include "call_counting.h"
#include "fsqp/fsqp.h"
#include "optimizer/design_vector.h"
#include "optimizer/solver_run.h"
#include "optimizer/sparse_gradients.h"

namespace planwright::bench {

namespace {
constexpr int kSilent = 0;  // the benchmark prints its own table
}  // namespace

SolverOutcome runFeasibleSqp(Building& b, int iterationLimit) {
  const LayoutProblem p = layoutProblemOf(b);
  const int n = p.variables;
  const int m = p.counts.total();
  // Each array is one longer than its contents. With 10 variables and 30 constraints, lambda has
  // 42 places for 41 multipliers, the objective's included.
  std::vector<double> x(n + 1), f(2), g(m + 1), lambda(n + m + 2);
  getDesignVariables(b, x.data(), n);

  resetCallRecord(true);
  CallbackData data{&b};
  const int meshPoints[1] = {0};
  int inform = 0;
  const auto start = std::chrono::steady_clock::now();
  const fsqp::Summary summary = fsqp::solve(
      n, 1, 0, p.counts.nonlinearInequalities, p.counts.inequalities, p.counts.nonlinearEqualities,
      p.counts.equalities, 0, 0, meshPoints, kSolverMode, kSilent, iterationLimit, &inform,
      kInfiniteBound, kDirectionNormTolerance, kEqualityTolerance, kMinimumDifferenceStep,
      p.lower.data(), p.upper.data(), x.data(), f.data(), g.data(), lambda.data(), countedObjective,
      countedConstraint, recordingObjectiveGradient, constraintGradientSkipping, &data);
  const auto end = std::chrono::steady_clock::now();

  SolverOutcome out;
  out.seconds = std::chrono::duration<double>(end - start).count();
  out.iterations = summary.iterations;
  out.extraIterations = summary.feasibilityIterations;
  // Read before judgeRunEnd, so that nothing evaluated while judging can enter the count.
  out.evaluations = callRecord().totalCalls();
  out.localOptimum = summary.converged();
  out.status = std::string(fsqp::statusName(summary.status)) + " (inform " +
               std::to_string(summary.inform()) + ")";

  judgeRunEnd(b, p, x.data(), out);
  return out;
}

}  // namespace planwright::bench
