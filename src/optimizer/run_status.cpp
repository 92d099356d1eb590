/*
 * Maps each run status to its enumerator's spelling, as a string literal the caller must not free;
 * a value outside the enumerators falls past the switch to "Unknown".
 */
#include "optimizer/run_status.h"

namespace planwright {

const char* runStatusName(RunStatus status) {
  switch (status) {
    case NotRun:
      return "NotRun";
    case LocalOptimum:
      return "LocalOptimum";
    case MaxIterationsReached:
      return "MaxIterationsReached";
    case LineSearchFailed:
      return "LineSearchFailed";
    case IteratesEqual:
      return "IteratesEqual";
    case Infeasible:
      return "Infeasible";
    case FeasibleReached:
      return "FeasibleReached";
    case Stopped:
      return "Stopped";
  }
  return "Unknown";
}

}  // namespace planwright
