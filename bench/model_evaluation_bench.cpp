// The optimizer's inner loop: evaluating every constraint and every
// objective of a full 200-unit design.
#include <benchmark/benchmark.h>

#include "large_design.h"

namespace {

using planwright::Building;
using planwright::Constraint;

double evaluateConstraints(const Building& b) {
  double sum = 0.0;
  b.forEachConstraint([&](const Constraint& c) { sum += c.evaluate(); });
  return sum;
}

void setCounters(benchmark::State& state, const Building& b) {
  state.counters["units"] = b.unitCount;
  state.counters["constraints"] = b.totalConstraintCount();
}

void BM_AllConstraints(benchmark::State& state) {
  const auto b = planwright::bench::makeLargeDesign();
  for (auto _ : state) benchmark::DoNotOptimize(evaluateConstraints(*b));
  setCounters(state, *b);
  state.SetItemsProcessed(state.iterations() * b->totalConstraintCount());
}
BENCHMARK(BM_AllConstraints);

void BM_AllObjectives(benchmark::State& state) {
  const auto b = planwright::bench::makeLargeDesign();
  for (auto _ : state) benchmark::DoNotOptimize(b->weightedObjective());
  setCounters(state, *b);
  state.SetItemsProcessed(state.iterations() * b->activeObjectiveCount);
}
BENCHMARK(BM_AllObjectives);

// One full evaluation of the design, as a solver callback pass sees it.
void BM_WholeDesign(benchmark::State& state) {
  const auto b = planwright::bench::makeLargeDesign();
  for (auto _ : state) {
    benchmark::DoNotOptimize(evaluateConstraints(*b));
    benchmark::DoNotOptimize(b->weightedObjective());
  }
  setCounters(state, *b);
}
BENCHMARK(BM_WholeDesign);

}  // namespace

BENCHMARK_MAIN();
