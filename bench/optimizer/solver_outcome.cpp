/*
 * Closes a solver run by taking its recorded iterates, judging them and the returned point, and
 * leaving that point in the building.
 */
#include "solver_outcome.h"

#include <utility>

#include "call_counting.h"
#include "optimizer/design_vector.h"

namespace planwright::bench {

std::vector<std::vector<double>> judgeRunEnd(Building& b, const LayoutProblem& p, const double* x,
                                             SolverOutcome& out) {
  // Moved out before the reset; the objective below needs x set first.
  std::vector<std::vector<double>> iterates = std::move(callRecord().iterates);
  resetCallRecord(false);
  out.history = judgeIterates(b, p, iterates);
  out.violation = largestViolation(b, p, x);
  setDesignVariables(x, b, p.variables);
  out.objective = b.weightedObjective();
  return iterates;
}

}  // namespace planwright::bench
