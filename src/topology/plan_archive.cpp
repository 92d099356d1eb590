/*
 * Collects distinct layouts during a search and ranks them on request. A candidate must differ
 * from the stored plans first by genome, then by unit count and objective, before its violations
 * are counted and its genome cloned.
 */
#include "topology/plan_archive.h"

#include <algorithm>
#include <cmath>

namespace planwright::topology {

namespace {

// Layouts whose totals agree this closely are the same plan moved or
// mirrored on the grid: the optimizer ends them in one optimum.
constexpr double kSameObjective = 1e-5;

bool sameLayout(const LaidOutPlan& p, const DesignSnapshot& layout, double objective) {
  // The tolerance is relative above 1 and absolute below: totals near 2000 may differ by 0.02,
  // totals near 0.5 by 0.00001.
  return p.layout.units.size() == layout.units.size() &&
         std::fabs(p.objective - objective) <= kSameObjective * std::max(1.0, std::fabs(objective));
}

bool ranksBefore(const LaidOutPlan* a, const LaidOutPlan* b) {
  if (a->feasible() != b->feasible()) return a->feasible();
  return a->objective < b->objective;
}

}  // namespace

int violatedConstraints(const Building& b) {
  int count = 0;
  b.forEachConstraint([&](const Constraint& c) { count += b.isViolated(c); });
  return count;
}

bool PlanArchive::holds(const BuildingGenome& g) const {
  return std::any_of(plans_.begin(), plans_.end(),
                     [&g](const LaidOutPlan& p) { return p.genome->equal(g) != 0; });
}

void PlanArchive::add(const BuildingGenome& g, const Building& b) {
  if (holds(g)) return;
  LaidOutPlan plan;
  plan.layout = takeSnapshot(b);
  plan.objective = b.sumObjectives();
  for (const LaidOutPlan& p : plans_) {
    if (sameLayout(p, plan.layout, plan.objective)) return;
  }
  plan.violated = violatedConstraints(b);
  // The archive owns this clone, so the caller may go on changing g.
  plan.genome.reset(static_cast<BuildingGenome*>(g.clone()));
  plans_.push_back(std::move(plan));
}

// The pointers lead into plans_, so they hold only until the next add or clear.
std::vector<const LaidOutPlan*> PlanArchive::ranked(int count) const {
  std::vector<const LaidOutPlan*> order;
  for (const LaidOutPlan& p : plans_) order.push_back(&p);
  // Being stable, the sort leaves plans that tie in the order they were added.
  std::stable_sort(order.begin(), order.end(), ranksBefore);
  if (static_cast<int>(order.size()) > count) order.resize(static_cast<std::size_t>(count));
  return order;
}

}  // namespace planwright::topology
