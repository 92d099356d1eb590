/*
 * Runs the strategic exploration on the shipped example for a number of passes, then judges the
 * designs it saved. Each is read back from its file, checked against the constraints and compared
 * with the optima kept so far, which gives the saved, feasible and distinct counts.
 */
#include "explore_figure.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "feasibility_sample.h"
#include "layout_designs.h"
#include "model/building_setup.h"
#include "model/design_file.h"
#include "optimizer/design_vector.h"
#include "optimizer/strategies.h"
#include "problem_check.h"

namespace planwright::bench {

namespace {

// Compares coordinate by coordinate: a single variable further apart than the tolerance makes two
// designs distinct, as does a different number of variables.
bool sameDesign(const std::vector<double>& a, const std::vector<double>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::fabs(a[i] - b[i]) > kDistinctOptimumFeet) return false;
  }
  return true;
}

}  // namespace

ExploreFigure runExploreFigure(int passes) {
  ExploreFigure f;
  f.passes = passes;
  const std::unique_ptr<Building> b = loadShippedExample();
  if (b == nullptr) return f;
  f.loaded = true;
  // One state and one building serve all passes, with no reset in between.
  OptimizerState s;
  const auto start = std::chrono::steady_clock::now();
  for (int pass = 0; pass < passes; ++pass) {
    exploreStrategically(s, *b, kOptimizeIterations, kOptimizeRounds);
  }
  f.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  f.saved = s.autoSaveCount;

  std::vector<std::vector<double>> optima;
  for (int k = 1; k <= f.saved; ++k) {
    const auto saved = makeStartupBuilding();
    const std::string name = "auto" + std::to_string(k);
    const LoadResult loaded = loadDesign(name.c_str(), *saved);
    std::fputs(loadReportText(name.c_str(), loaded).c_str(), stdout);
    // A file that fails to load still counts in saved, but not in feasible or distinct.
    if (!loaded.loaded()) continue;
    const LayoutProblem p = layoutProblemOf(*saved);
    std::vector<double> x(p.variables);
    getDesignVariables(*saved, x.data(), p.variables);
    if (largestViolation(*saved, p, x.data()) > kFeasibilityTolerance) continue;
    ++f.feasible;
    const bool seen = std::any_of(optima.begin(), optima.end(),
                                  [&](const std::vector<double>& o) { return sameDesign(o, x); });
    // Only the first of a group of matching designs is kept, and later ones are measured against
    // it.
    if (!seen) optima.push_back(x);
  }
  f.distinct = static_cast<int>(optima.size());
  return f;
}

}  // namespace planwright::bench
