/*
 * Carries a solver run's outcome over into the state the strategies read next.
 */
#include "optimizer/optimizer_state.h"

#include <algorithm>
#include <cstdio>

namespace planwright {

OptimizerState::OptimizerState() : runs(feasibleSqpRuns()) {}

void recordRunOutcome(OptimizerState& s, const RunOutcome& outcome) {
  if (s.progress.enabled && !outcome.solverStatus.empty()) {
    ++s.progress.runCount;
    std::fflush(stdout);
    std::fprintf(stderr, "run %d: iterations %d, objective %g, violation %g, %s\n",
                 s.progress.runCount, outcome.iterations, outcome.objective, outcome.maxViolation,
                 outcome.solverStatus.c_str());
  }
  // An unreported run has still been counted and printed above, but leaves the statuses and the
  // saved optimum as they were.
  if (!outcome.reported) return;
  // Whoever asked the run to stop asked the strategy too: it ends as a stop
  // between runs does.
  if (outcome.status == Stopped) s.stopRequested = true;
  s.optimizerStatus = outcome.status;
  s.feasibilityStatus = outcome.feasibility;
  s.moreStartsToTry = outcome.moreStartsToTry;
  if (outcome.status == LocalOptimum && !outcome.optimum.empty()) {
    // Clamped to the fixed array; entries past savedOptimumSize may be left from an earlier,
    // longer optimum, so readers must stop at that size.
    const int n = std::min(static_cast<int>(outcome.optimum.size()), kMaxDesignVariables);
    std::copy(outcome.optimum.begin(), outcome.optimum.begin() + n, s.savedOptimum.begin());
    s.savedOptimumSize = n;
  }
}

}  // namespace planwright
