// The outcome of a solver run, as the strategies and the front end see it.
#pragma once

#include <string>
#include <vector>

namespace planwright {

enum RunStatus {
  NotRun = -1,  // no outcome recorded since the strategies last reset it
  LocalOptimum = 0,
  MaxIterationsReached = 1,
  LineSearchFailed = 2,
  IteratesEqual = 3,
  Infeasible = 4,
  FeasibleReached = 5,  // feasibilityStatus only
  Stopped = 6,          // a stop request ended the run early (EvaluationHook::stopAsked)
};

const char* runStatusName(RunStatus status);

// What one solver run returns to the strategy that called it.
struct RunOutcome {
  // False when there is nothing to report: the solver rejected its input, or
  // the run could not start. The state's reports then stay as they were.
  bool reported = false;
  RunStatus status = NotRun;           // LocalOptimum .. Infeasible, Stopped
  RunStatus feasibility = Infeasible;  // Infeasible or FeasibleReached
  double objective = 0.0;              // at the final iterate
  int iterations = 0;                  // main-phase iterations
  double maxViolation = 0.0;           // largest violation at the final iterate
  std::string solverStatus;            // the solver's own name for how it ended
  std::vector<double> optimum;         // the final iterate, when status is LocalOptimum
  std::vector<std::string>
      unsavedFiles;                 // CurrentLayout/FinalLayout, when a save failed (each said so)
  double restorationSeconds = 0.0;  // time spent finding a feasible start
  // The restoration found no feasible start, and another run would try
  // placements it has not tried yet.
  bool moreStartsToTry = false;
};

}  // namespace planwright
