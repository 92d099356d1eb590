// The outcome of a solver run, as the strategies and the front end see it.
#pragma once

namespace planwright {

enum RunStatus {
  NotRun = -1,  // no outcome recorded since the strategies last reset it
  LocalOptimum = 0,
  MaxIterationsReached = 1,
  LineSearchFailed = 2,
  IteratesEqual = 3,
  Infeasible = 4,
  FeasibleReached = 5,  // feasibilityStatus only
};

const char* runStatusName(int status);

}  // namespace planwright
