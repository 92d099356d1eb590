#include "ipopt_restored_run.h"

#include "optimizer/restoration/feasibility_restoration.h"
#include "optimizer/strategies.h"

namespace planwright::bench {

RestoredIpoptOutcome runIpoptFromRestored(Building& b, const IpoptLimits& limits) {
  RestoredIpoptOutcome out;
  b.resizeBoundary(kBoundaryMargin);
  // As a run of ours: a start that already holds is kept as it is.
  out.restored = meetsEveryInequality(b) || restoreFeasibility(b, meetsEveryInequality).restored();
  out.restoredObjective = b.weightedObjective();
  out.run = runIpopt(b, limits);
  return out;
}

}  // namespace planwright::bench
