// The sweep of programs: for each size and seed one generated design,
// solved from the same start by ours (one optimize), SLSQP and IPOPT, and by
// IPOPT again from the start our restoration makes of it, each in a child
// process with its own time budget.
#pragma once

#include <string>
#include <vector>

#include "budgeted_jobs.h"
#include "program_source.h"

namespace planwright::bench {

// kIpoptRestored is IPOPT from our restored start (ipopt_restored_run.h): it
// tells the solvers apart from the starts they are given.
enum Solver { kOurs, kSlsqp, kIpopt, kIpoptRestored, kSolverCount };

const char* solverName(int solver);

// One solver's end on one design, as it crosses the pipe.
struct RunRecord {
  bool feasible = false;
  double objective = 0.0;
  double violation = 0.0;
  double seconds = 0.0;     // the solver's own time, set-up excluded
  bool overBudget = false;  // stopped by its time limit
  bool restorationTimed = false;
  double restorationSeconds = 0.0;
  char status[96] = {};
};

struct DesignRecord {
  int rooms = 0;
  unsigned seed = 0;
  bool built = false;
  std::string fault;  // why it was not built
  int units = 0;
  int constraints = 0;
  JobResult<RunRecord> runs[kSolverCount];

  bool finished(int solver) const { return runs[solver].end == JobEnd::Finished; }
  bool feasible(int solver) const { return finished(solver) && runs[solver].value.feasible; }
};

struct SweepOptions {
  std::vector<int> sizes;
  int seeds = 5;
  double peerBudgetSeconds = 60.0;
  double oursBudgetSeconds = 600.0;
  int parallel = 1;
  ProgramSource programs = ProgramSource::Constructed;
};

std::vector<DesignRecord> runProgramSweep(const SweepOptions& options);

}  // namespace planwright::bench
