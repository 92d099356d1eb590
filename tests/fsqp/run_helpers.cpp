// Test runs of classic problems.
#include "run_helpers.h"

#include <algorithm>
#include <cmath>

namespace planwright::fsqp::testing {

// Callbacks left null in the options fall back one by one, so a test can replace the objective
// alone and keep the problem's constraints and forward differences.
RunResult runProblem(const ClassicProblem& p, const RunOptions& o) {
  RunResult r;
  // The solver gets this copy to work on, so the problem's own start stays unchanged for further
  // runs.
  r.x = p.start;
  // The extra element keeps data() pointing at real storage when the problem has no constraints.
  r.g.assign(p.counts.total() + 1, 0.0);
  r.lambda.assign(p.variables + p.counts.total() + 1, 0.0);
  const int meshPoints[1] = {0};
  r.summary =
      solve(p.variables, 1, 0, p.counts.nonlinearInequalities, p.counts.inequalities,
            p.counts.nonlinearEqualities, p.counts.equalities, 0, 0, meshPoints, o.mode, o.iprint,
            o.miter, &r.inform, kInfiniteBound, o.eps, o.epseqn, o.udelta, p.lower.data(),
            p.upper.data(), r.x.data(), &r.f, r.g.data(), r.lambda.data(),
            o.objective ? o.objective : p.objective, o.constraints ? o.constraints : p.constraints,
            o.objectiveGradient ? o.objectiveGradient : objectiveForwardDifference,
            o.constraintGradient ? o.constraintGradient : constraintForwardDifference, o.userData);
  return r;
}

namespace {
double boundViolation(const ClassicProblem& p, const std::vector<double>& x) {
  double worst = 0.0;
  // With bounds 0 and 1, x = 1.25 gives max(0, -1.25, 0.25) = 0.25; a point inside its bounds
  // leaves the 0 in place.
  for (int i = 0; i < p.variables; ++i)
    worst = std::max({worst, p.lower[i] - x[i], x[i] - p.upper[i]});
  return worst;
}
double constraintValue(const ClassicProblem& p, int j, const std::vector<double>& x) {
  double value = 0.0;
  p.constraints(p.variables, j, x.data(), &value, nullptr);
  return value;
}
}  // namespace

double inequalityViolationAt(const ClassicProblem& p, const std::vector<double>& x) {
  double worst = boundViolation(p, x);
  // Constraints are numbered from 1, and only a positive value counts as a violation.
  for (int j = 1; j <= p.counts.inequalities; ++j)
    worst = std::max(worst, constraintValue(p, j, x));
  return worst;
}

double violationAt(const ClassicProblem& p, const std::vector<double>& x) {
  double worst = inequalityViolationAt(p, x);
  // Equalities are numbered after the inequalities: with 3 and 2 of them, j runs over 4 and 5. A
  // miss on either side counts, hence the absolute value.
  for (int j = p.counts.inequalities + 1; j <= p.counts.total(); ++j)
    worst = std::max(worst, std::fabs(constraintValue(p, j, x)));
  return worst;
}

// The start point is not carried over, so a caller must take it from `p`.
Problem problemOf(const ClassicProblem& p) {
  Problem problem;
  problem.variables = p.variables;
  problem.counts = p.counts;
  problem.lower = p.lower.data();
  problem.upper = p.upper.data();
  problem.objective = p.objective;
  problem.constraints = p.constraints;
  return problem;
}

}  // namespace planwright::fsqp::testing
