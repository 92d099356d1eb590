/*
 * Runs the optimizer's rounds on a building and reports the end point in the same terms as the
 * other solvers. The state's solver hook is wrapped, so the rounds run as usual while each run is
 * counted and its restoration time summed. The clock covers the boundary resize and the rounds,
 * not the verdict, which is taken afterwards from the variables left in the building.
 */
#include "optimize_run.h"

#include <chrono>
#include <string>
#include <vector>

#include "feasibility_sample.h"
#include "layout_designs.h"
#include "optimizer/design_vector.h"
#include "optimizer/run_status.h"
#include "optimizer/strategies.h"
#include "problem_check.h"

namespace planwright::bench {

OptimizeOutcome runOptimizeCommand(Building& b) {
  OptimizerState s;
  OptimizeOutcome out;
  // Taken before the hook is replaced, so that the wrapper calls the real solver and not itself.
  const SolverRun real = s.runs.runOptimization;
  RunStatus lastRunStatus = NotRun;  // the rounds reset the state's after a halt
  double restorationSeconds = 0.0;
  s.runs.runOptimization = [&](Building& building, int maxIterations) {
    ++out.solverRuns;
    const RunOutcome o = real(building, maxIterations);
    lastRunStatus = o.status;
    restorationSeconds += o.restorationSeconds;
    return o;
  };

  const auto start = std::chrono::steady_clock::now();
  b.resizeBoundary(kSolveBoundaryMargin);
  const RunStatus status = optimizeRounds(s, b, kOptimizeIterations, kOptimizeRounds).status;
  out.run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  out.run.localOptimum = status == LocalOptimum;
  out.run.status = std::to_string(out.solverRuns) + " solver runs, the last " +
                   runStatusName(lastRunStatus) + ", rounds ended " + runStatusName(status);
  out.restorationSeconds = restorationSeconds;

  const LayoutProblem p = layoutProblemOf(b);
  std::vector<double> x(p.variables);
  getDesignVariables(b, x.data(), p.variables);
  out.run.violation = largestViolation(b, p, x.data());
  out.run.objective = b.weightedObjective();
  return out;
}

}  // namespace planwright::bench
