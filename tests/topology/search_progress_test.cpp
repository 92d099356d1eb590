// The topology search's estimate of the time left, from injected durations:
// the layouts still to come count, at the rate of the latest generations,
// until enough have ended feasible that the search stops laying out.
#include <gtest/gtest.h>

#include "topology/search_progress.h"
#include "topology/topology_fitness.h"

namespace planwright::topology {
namespace {

struct EstimateCase {
  const char* name;
  ProgressSample sample;
  double secondsLeft;
};

ProgressSample sample(int generation, int generations, double elapsed, double layoutSeconds,
                      int attempted, int feasible, int recentGenerations, int recentLayouts) {
  ProgressSample s;
  s.generation = generation;
  s.generations = generations;
  s.elapsed = elapsed;
  s.layoutSeconds = layoutSeconds;
  s.layoutsAttempted = attempted;
  s.layoutsFeasible = feasible;
  s.recentGenerations = recentGenerations;
  s.recentLayouts = recentLayouts;
  return s;
}

TEST(SearchProgressTest, TimeLeftCountsTheLayoutsStillToCome) {
  const EstimateCase cases[] = {
      {"no layouts yet: the pace so far", sample(100, 1000, 10, 0, 0, 0, 100, 0), 90.0},
      // Layouts began late and every one fails: 20000 generations at one
      // layout each, 5 s a layout, plus 2500 s / 30000 per generation.
      {"every layout fails", sample(30000, 50000, 3000, 500, 100, 0, 100, 100),
       20000 * 5.0 + 20000 * (2500.0 / 30000)},
      {"layouts beyond the recent ones are not expected",
       sample(1000, 2000, 300, 200, 20, 0, 100, 0), 1000 * 0.1},
      // Half end feasible: 10 more feasible ones need 20 layouts, fewer than
      // the 1000 the rate would bring.
      {"the cap of feasible designs ends the layouts",
       sample(1000, 2000, 500, 400, 80, 40, 100, 100), 1000 * 0.1 + 20 * 5.0},
      {"cap already reached", sample(1000, 2000, 500, 400, 100, kMaxFeasibleDesigns, 100, 100),
       1000 * 0.1},
      {"last generation", sample(2000, 2000, 500, 400, 80, 40, 100, 100), 0.0},
  };
  for (const EstimateCase& c : cases) {
    EXPECT_NEAR(estimateSecondsLeft(c.sample), c.secondsLeft, 1e-6) << c.name;
  }
}

}  // namespace
}  // namespace planwright::topology
