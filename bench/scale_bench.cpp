// How the solver scales with the design: one normal solver run (the
// program's own runOptimization) on grids of rooms that keep every pair apart,
// from 23 rooms up to 199 (19,701 pairs) by default, the full building of 999 if asked, and on the
// 200-unit wings design. Prints one markdown row per design: its size, the run's status, iterations
// and wall time. Runs in a scratch directory, where the solver saves its layouts; the solver's
// console text goes to a log there.
//
//   scale_bench [ITERATIONS] [ROOMS...]   (defaults 20; 23 50 100 199 0)
//
// ROOMS 0 stands for the wings design.
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "large_design.h"
#include "optimizer/design_vector.h"
#include "optimizer/optimizer_state.h"
#include "optimizer/run_status.h"
#include "optimizer/solver_run.h"

namespace {

using planwright::Building;

struct Row {
  std::string name;
  int units = 0;
  int variables = 0;
  int constraints = 0;
  planwright::RunStatus status = planwright::NotRun;
  planwright::RunStatus feasibility = planwright::NotRun;
  double seconds = 0.0;
};

Row measure(const std::string& name, Building& b, int iterations) {
  Row row{name, b.unitCount, planwright::designVariableCount(b), b.totalConstraintCount()};
  const auto start = std::chrono::steady_clock::now();
  const planwright::RunOutcome outcome = planwright::runOptimization(b, iterations);
  const auto end = std::chrono::steady_clock::now();
  row.seconds = std::chrono::duration<double>(end - start).count();
  row.status = outcome.status;
  row.feasibility = outcome.feasibility;
  std::fflush(stdout);
  return row;
}

bool enterScratchDirectory(std::FILE*& report) {
  std::string pattern = (std::filesystem::temp_directory_path() / "scale-bench-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr || chdir(pattern.c_str()) != 0) return false;
  const int copy = dup(fileno(stdout));
  report = copy < 0 ? nullptr : fdopen(copy, "w");
  if (report == nullptr || std::freopen("solver.log", "w", stdout) == nullptr) return false;
  std::fprintf(report, "Scratch directory and solver log: %s\n\n", pattern.c_str());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const int iterations = argc > 1 ? std::atoi(argv[1]) : 20;
  std::vector<int> rooms;
  for (int k = 2; k < argc; ++k) rooms.push_back(std::atoi(argv[k]));
  if (rooms.empty()) rooms = {23, 50, 100, 199, 0};
  std::FILE* report = nullptr;
  if (iterations < 1 || !enterScratchDirectory(report)) {
    std::fprintf(stderr, "usage: scale_bench [ITERATIONS >= 1] [ROOMS...]\n");
    return 2;
  }
  std::fprintf(report, "One solver run of at most %d iterations.\n\n", iterations);
  std::fprintf(report,
               "| design | units | variables | constraints | status | feasibility | seconds |\n"
               "|---|---:|---:|---:|---|---|---:|\n");
  const auto print = [&](const Row& r) {
    std::fprintf(report, "| %s | %d | %d | %d | %s | %s | %.2f |\n", r.name.c_str(), r.units,
                 r.variables, r.constraints, planwright::runStatusName(r.status),
                 planwright::runStatusName(r.feasibility), r.seconds);
    std::fflush(report);
  };
  for (int n : rooms) {
    const auto b =
        n > 0 ? planwright::bench::makeAllPairsDesign(n) : planwright::bench::makeLargeDesign(200);
    print(measure(n > 0 ? std::to_string(n) + " rooms, all pairs" : "200-unit wings", *b,
                  iterations));
  }
  return 0;
}
