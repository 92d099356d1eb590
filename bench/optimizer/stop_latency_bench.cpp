// How soon a solver run answers a stop request at the largest designs:
// constructed programs of 100 and 500 rooms (199 and 999 units) piled up
// (their runs start with the restoration) and the full building of mutually
// separated rooms piled up. The stop is asked for after a delay; the figure is the time from the
// moment it stood asked to the run's return.
//
//   stop_latency_bench [--after SECONDS] [--seeds N]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "constructed_program.h"
#include "large_design.h"
#include "optimizer/solver_run.h"
#include "scratch_console.h"

namespace planwright::bench {
namespace {

using Clock = std::chrono::steady_clock;

struct StopClock {
  Clock::time_point start;
  double after = 0.5;
  bool stopped = false;
};

bool stopAfterDelay(void* data) {
  StopClock& c = *static_cast<StopClock*>(data);
  if (c.stopped) return true;
  if (std::chrono::duration<double>(Clock::now() - c.start).count() < c.after) return false;
  c.stopped = true;
  return true;
}

void measure(std::FILE* report, const std::string& label, Building& b, double after) {
  StopClock c;
  c.after = after;
  EvaluationHook hook;
  hook.stopRequested = stopAfterDelay;
  hook.data = &c;
  c.start = Clock::now();
  RunOutcome outcome;
  outcome = runOptimization(b, 1000, hook);
  const Clock::time_point end = Clock::now();
  // From the moment the stop stood asked (Esc pressed), not from the first
  // test that saw it: the gap before that test is the latency too.
  const double latency =
      c.stopped ? std::chrono::duration<double>(end - c.start).count() - after : -1.0;
  std::fprintf(report, "| %s | %d | %.3f | %.3f | %s | %.3f |\n", label.c_str(), b.unitCount,
               std::chrono::duration<double>(end - c.start).count(), outcome.restorationSeconds,
               runStatusName(outcome.status), latency);
  std::fflush(report);
}

}  // namespace
}  // namespace planwright::bench

int main(int argc, char** argv) {
  using namespace planwright;
  using namespace planwright::bench;
  double after = 0.5;
  int seeds = 3;
  for (int k = 1; k + 1 < argc; k += 2) {
    if (std::strcmp(argv[k], "--after") == 0) after = std::atof(argv[k + 1]);
    if (std::strcmp(argv[k], "--seeds") == 0) seeds = std::atoi(argv[k + 1]);
  }
  const ScratchConsole console = enterScratchConsole();
  if (console.report == nullptr) return 1;
  std::FILE* report = console.report;
  std::fprintf(report,
               "| design | units | run s | restoration s | status | stop answered in s |\n"
               "|---|---|---|---|---|---|\n");
  for (int seed = 1; seed <= seeds; ++seed) {
    std::string fault;
    for (int rooms : {100, 500}) {
      std::unique_ptr<Building> b = makeConstructedProgram(rooms, 1000 + seed, &fault);
      if (b == nullptr) continue;
      measure(
          report,
          "constructed " + std::to_string(rooms) + " rooms, seed " + std::to_string(1000 + seed),
          *b, after);
    }
  }
  std::unique_ptr<Building> full = makeAllPairsDesign(kMaxUnits - 1);
  for (int i = 1; i < full->unitCount; ++i) {
    full->units[i]->x = (i % 7) * 0.5;  // piled up: every pair overlaps
    full->units[i]->y = (i % 5) * 0.5;
  }
  measure(report, std::to_string(kMaxUnits - 1) + " rooms, every pair apart, piled", *full, after);
  return 0;
}
