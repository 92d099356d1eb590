/*
 * Generates a design for each size and seed, solves each one that was built with all the solvers
 * as separate jobs, and files the results by design and solver. The designs are all made before
 * the first job is set up. The jobs hold plain pointers to the buildings and a reference to the
 * options, so both must outlive runJobs. The slots list is filled in step with the jobs and leads
 * each result back to its place.
 */
#include "program_sweep.h"

#include <cstdio>
#include <memory>

#include "ipopt_restored_run.h"
#include "ipopt_run.h"
#include "optimize_run.h"
#include "optimizer/problem_callbacks.h"
#include "slsqp_run.h"

namespace planwright::bench {

namespace {

// Seeds of one size: 100 × rooms + 1, + 2, ...
unsigned seedOf(int rooms, int k) {
  // 5 rooms give 501, 502 and so on; two sizes share no seed as long as a size has at most 100 of
  // them.
  return static_cast<unsigned>(100 * rooms + k + 1);
}

RunRecord recordOf(const SolverOutcome& o) {
  RunRecord r;
  r.feasible = o.feasible();
  r.objective = o.objective;
  r.violation = o.violation;
  r.seconds = o.seconds;
  // The text goes into a fixed array because the record crosses a pipe, where a string's heap
  // pointer would mean nothing.
  copyText(r.status, o.status);
  return r;
}

RunRecord solveOnce(int solver, Building& b, const SweepOptions& options) {
  switch (solver) {
    case kOurs: {
      const OptimizeOutcome o = runOptimizeCommand(b);
      RunRecord r = recordOf(o.run);
      // The flag keeps a restoration that was not timed apart from one that took 0 seconds.
      r.restorationTimed = o.restorationSeconds.has_value();
      r.restorationSeconds = o.restorationSeconds.value_or(0.0);
      return r;
    }
    case kSlsqp: {
      SlsqpLimits limits;
      limits.maxSeconds = options.peerBudgetSeconds;
      return recordOf(runSlsqp(b, limits));
    }
    case kIpopt: {
      IpoptLimits limits;
      limits.maxSeconds = options.peerBudgetSeconds;
      return recordOf(runIpopt(b, limits));
    }
    default: {
      IpoptLimits limits;
      limits.maxSeconds = options.peerBudgetSeconds;
      return recordOf(runIpoptFromRestored(b, limits).run);
    }
  }
}

RunRecord solve(int solver, Building& b, const SweepOptions& options) {
  RunRecord r = solveOnce(solver, b, options);
  // Ours is handed no time limit, so only a peer can be marked, and one that ends exactly at the
  // budget counts as over it.
  r.overBudget = solver != kOurs && r.seconds >= options.peerBudgetSeconds;
  return r;
}

}  // namespace

const char* solverName(int solver) {
  static const char* const kNames[] = {"ours", "SLSQP", "IPOPT", "IPOPT restored"};
  return solver >= 0 && solver < kSolverCount ? kNames[solver] : "?";
}

std::vector<DesignRecord> runProgramSweep(const SweepOptions& options) {
  std::vector<DesignRecord> designs;
  std::vector<std::unique_ptr<Building>> buildings;
  for (int rooms : options.sizes) {
    for (int k = 0; k < options.seeds; ++k) {
      DesignRecord d;
      d.rooms = rooms;
      d.seed = seedOf(rooms, k);
      // A failed build pushes a null pointer as well, which keeps buildings and designs on the
      // same index.
      buildings.push_back(makeProgram(options.programs, rooms, d.seed, &d.fault));
      d.built = buildings.back() != nullptr;
      if (d.built) {
        d.units = buildings.back()->unitCount;
        d.constraints = normalProblemCounts(*buildings.back()).total();
      }
      designs.push_back(d);
    }
  }

  // Every child works on its own copy of the parent's design.
  std::vector<Job<RunRecord>> jobs;
  std::vector<std::pair<std::size_t, int>> slots;  // design, solver
  for (std::size_t i = 0; i < designs.size(); ++i) {
    if (!designs[i].built) continue;
    Building* b = buildings[i].get();
    for (int solver = 0; solver < kSolverCount; ++solver) {
      // A peer budget of 60 s gives a wall limit of 95 s; ours gets its budget unchanged.
      const double budget = solver == kOurs ? options.oursBudgetSeconds : options.peerBudgetSeconds;
      // The peers stop themselves at the budget; the margin lets them say so.
      const double wall = solver == kOurs ? budget : budget * 1.5 + 5.0;
      const std::string label = std::to_string(designs[i].rooms) + " rooms, seed " +
                                std::to_string(designs[i].seed) + ": " + solverName(solver);
      jobs.push_back({[b, solver, &options] { return solve(solver, *b, options); }, wall, label});
      slots.emplace_back(i, solver);
    }
  }
  const std::vector<JobResult<RunRecord>> results = runJobs(jobs, options.parallel);
  for (std::size_t k = 0; k < results.size(); ++k) {
    // Relies on the results coming back in the order of the jobs.
    designs[slots[k].first].runs[slots[k].second] = results[k];
  }
  return designs;
}

}  // namespace planwright::bench
