// How soon a solver run answers a stop request at the largest designs: a
// constructed program of 100 rooms piled up (its run starts with the
// restoration), 199 mutually separated rooms piled up, and the full building
// of 1000 units in wings (large_design.h) with each wing's rooms piled up.
// (A full building of mutually separated rooms takes hours to make through
// the model's operations, each pair's constraint filed by a scan of the
// tables.) The stop is asked for after a delay; the figure is the time from the
// moment it stood asked to the run's return.
//
//   stop_latency_bench [--after SECONDS] [--seeds N]
#include <chrono>
#include <cmath>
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
    std::unique_ptr<Building> b = makeConstructedProgram(100, 1000 + seed, &fault);
    if (b == nullptr) continue;
    measure(report, "constructed 100 rooms, seed " + std::to_string(1000 + seed), *b, after);
  }
  std::unique_ptr<Building> pairs = makeAllPairsDesign(199);
  for (int i = 1; i < pairs->unitCount; ++i) {
    pairs->units[i]->x = (i % 7) * 0.5;  // piled up: every pair overlaps
    pairs->units[i]->y = (i % 5) * 0.5;
  }
  measure(report, "199 rooms, every pair apart, piled", *pairs, after);
  std::unique_ptr<Building> wings = makeLargeDesign(kMaxUnits);
  const Unit& site = *wings->boundary();
  for (int i = 1; i < wings->unitCount; ++i) {
    Unit& u = *wings->units[i];
    if (u.kind == Enclosure) continue;
    // Onto the middle of its wing (52' columns, 120' rows from the site's
    // south-west corner): the wing's rooms overlap one another.
    u.x = site.x - site.westExtent +
          52 * (std::floor((u.x - site.x + site.westExtent) / 52) + 0.5) + (i % 7) * 0.5;
    u.y = site.y - site.southExtent +
          120 * (std::floor((u.y - site.y + site.southExtent) / 120) + 0.5) + (i % 5) * 0.5;
  }
  measure(report, std::to_string(kMaxUnits) + " units in wings, piled", *wings, after);
  return 0;
}
