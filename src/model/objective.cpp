/*
 * Computes the quantities a design tries to make small and keeps the building's two lists of them.
 * The catalogue owns the objectives, while the active list holds plain pointers that the sums call
 * through evaluate(). Nothing is cached: each evaluation reads the units as they stand, so a
 * changed design needs no notification.
 */
#include "model/objective.h"

#include "model/building.h"
#include "model/name.h"

namespace planwright {

Objective::Objective(const char* displayName, int idValue, Building* owner)
    : id(idValue), building(owner) {
  copyName(name, displayName);
}

HeatingCost::HeatingCost(Building* b)
    : Objective("Minimize Heating Cost", kHeatingCostObjective, b) {}
double HeatingCost::evaluate() const {
  return building->heatingCost();
}

WastedSpace::WastedSpace(Building* b)
    : Objective("Minimize Wasted Space", kWastedSpaceObjective, b) {}
double WastedSpace::evaluate() const {
  double wasted = building->boundary()->area();
  // Unit 0 is the boundary, whose area is the starting value, so the loop begins at 1. With a
  // boundary of 1000, a Bedroom of 200, a Service unit of 100 and a Hall of 80, the result is 1000
  // - 200 - 50 = 750.
  for (int i = 1; i < building->unitCount; ++i) {
    const Unit& u = *building->units[i];
    if (u.kind == Bedroom || u.kind == Living) {
      wasted -= u.area();
    } else if (u.kind == Plain || u.kind == Service) {
      wasted -= u.area() / 2.0;
    }
  }
  return wasted;
}

HallSize::HallSize(Building* b) : Objective("Minimize Hall Size", kHallSizeObjective, b) {}
double HallSize::evaluate() const {
  double total = 0.0;
  for (int i = 1; i < building->unitCount; ++i) {
    if (building->units[i]->kind == Hall) total += building->units[i]->area();
  }
  return total;
}

CoolingCost::CoolingCost(Building* b)
    : Objective("Minimize Cooling Cost", kCoolingCostObjective, b) {}
double CoolingCost::evaluate() const {
  return building->coolingCost();
}

LightingCost::LightingCost(Building* b)
    : Objective("Minimize Lighting Cost", kLightingCostObjective, b) {}
double LightingCost::evaluate() const {
  return building->lightingCost();
}

// --- The building's catalogue and active list --------------------------------

int Building::addObjective(std::unique_ptr<Objective> o) {
  // A full catalogue gives -1, and the rejected objective is destroyed with the parameter;
  // otherwise the position it took is returned.
  if (objectiveCount >= kMaxObjectives) return -1;
  objectives[objectiveCount] = std::move(o);
  return objectiveCount++;
}

// Duplicates are not looked for: an objective appended twice counts twice in both sums.
void Building::activateObjective(Objective* o) {
  if (activeObjectiveCount < kMaxActiveObjectives) activeObjectives[activeObjectiveCount++] = o;
}

int Building::isObjectiveActive(int objectiveId) const {
  for (int k = 0; k < activeObjectiveCount; ++k) {
    if (activeObjectives[k]->id == objectiveId) return 1;
  }
  return 0;
}

// Matches by id, not by pointer, and closes the gaps in place, keeping the order. Removing B from
// A, B, C leaves A, C and a null third slot.
void Building::deactivateObjective(const Objective* o) {
  int kept = 0;
  for (int k = 0; k < activeObjectiveCount; ++k) {
    if (activeObjectives[k]->id != o->id) activeObjectives[kept++] = activeObjectives[k];
  }
  for (int k = kept; k < activeObjectiveCount; ++k) activeObjectives[k] = nullptr;
  activeObjectiveCount = kept;
}

double Building::sumObjectives() const {
  double sum = 0.0;
  for (int k = 0; k < activeObjectiveCount; ++k) sum += activeObjectives[k]->evaluate();
  return sum;
}

// Values 100 and 40 with weights 1 and 0.5 give 120 here but 140 in sumObjectives(); an empty list
// gives 0 in both.
double Building::weightedObjective() const {
  double sum = 0.0;
  for (int k = 0; k < activeObjectiveCount; ++k) {
    sum += activeObjectives[k]->weight * activeObjectives[k]->evaluate();
  }
  return sum;
}

}  // namespace planwright
