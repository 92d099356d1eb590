// What one solver run on one layout problem reports: the row of the table.
#pragma once

#include <string>
#include <vector>

#include "problem_check.h"

namespace planwright::bench {

struct SolverOutcome {
  double seconds = 0.0;
  int iterations = 0;         // main iterations (ours) / accepted iterates (SLSQP)
  int extraIterations = 0;    // ours: iterations of the feasibility phase
  long evaluations = 0;       // objective + constraint calls, difference calls included
  double objective = 0.0;     // at the returned point
  double violation = 0.0;     // largest violation at the returned point
  bool localOptimum = false;  // the solver claims a normal end (not a limit, not a failure)
  std::string status;         // the solver's own word on how it ended
  IterateHistory history;

  bool feasible() const { return violation <= kFeasibilityTolerance; }
  bool feasibleLocalOptimum() const { return localOptimum && feasible(); }
};

// The end of a timed run, the same for every solver: stops recording,
// judges the recorded iterates and the returned point x (which is left in
// the building), and gives back the iterates recorded, the start first.
std::vector<std::vector<double>> judgeRunEnd(Building& b, const LayoutProblem& p, const double* x,
                                             SolverOutcome& out);

}  // namespace planwright::bench
