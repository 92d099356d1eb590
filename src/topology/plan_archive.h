// The plans a search has laid out: each feasible topology's genome with the
// layout the optimizer made of it, its objective total and the constraints
// it leaves violated. The search ranks them at the end, so the plans it saves
// are the run's best layouts rather than whatever the building held last.
#pragma once

#include <memory>
#include <vector>

#include "model/design_snapshot.h"
#include "topology/building_genome.h"

namespace planwright::topology {

struct LaidOutPlan {
  std::unique_ptr<BuildingGenome> genome;
  DesignSnapshot layout;
  double objective = 0.0;  // the building's objective total as laid out
  int violated = 0;        // constraints violated beyond the reports' tolerance
  bool feasible() const { return violated == 0; }
};

class PlanArchive {
 public:
  // Keeps the layout that b holds of g, unless the archive already has g's
  // topology or a layout that cannot be told from this one (same units, same
  // objective): clones are one plan.
  void add(const BuildingGenome& g, const Building& b);

  // At most count plans, feasible ones first, each group by rising objective.
  std::vector<const LaidOutPlan*> ranked(int count) const;

  bool holds(const BuildingGenome& g) const;
  int size() const { return static_cast<int>(plans_.size()); }
  void clear() { plans_.clear(); }

 private:
  std::vector<LaidOutPlan> plans_;
};

// The constraints of b violated beyond the reports' tolerance.
int violatedConstraints(const Building& b);

}  // namespace planwright::topology
