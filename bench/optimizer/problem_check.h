// The layout problem as both solvers see it (variable bounds and constraint
// counts in the solver numbering) and the benchmark's own verdicts on a
// point: its largest violation, and whether a solver's iterates stayed
// feasible once they had become so. Evaluations made here are not counted.
#pragma once

#include <vector>

#include "model/building.h"
#include "model/limits.h"
#include "optimizer/problem_callbacks.h"

namespace planwright::bench {

// A point is feasible when no bound or constraint is violated by more than
// the reports' own margin.
constexpr double kFeasibilityTolerance = kViolationTolerance;

struct LayoutProblem {
  int variables = 0;
  fsqp::ConstraintCounts counts;
  std::vector<double> lower;
  std::vector<double> upper;
};

LayoutProblem layoutProblemOf(const Building& b);

// Largest bound violation, positive part of an inequality, or absolute value
// of an equality at x. Leaves x in the building.
double largestViolation(Building& b, const LayoutProblem& p, const double* x);

// How a run's recorded iterates went.
struct IterateHistory {
  int recorded = 0;
  int firstFeasible = -1;   // index of the first feasible iterate, -1 if none
  int infeasibleLater = 0;  // iterates after it that were not feasible
  double worstLater = 0.0;  // their largest violation
  bool stayedFeasible() const { return firstFeasible >= 0 && infeasibleLater == 0; }
};

IterateHistory judgeIterates(Building& b, const LayoutProblem& p,
                             const std::vector<std::vector<double>>& iterates);

}  // namespace planwright::bench
