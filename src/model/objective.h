// Objectives: named, weighted quantities of a design to make small. The five
// kinds sit at fixed catalogue positions; their id is that position.
#pragma once

#include "model/limits.h"

namespace planwright {

class Building;

enum ObjectiveId {
  kHeatingCostObjective = 0,
  kWastedSpaceObjective = 1,
  kHallSizeObjective = 2,
  kCoolingCostObjective = 3,
  kLightingCostObjective = 4,
};
constexpr int kCatalogueObjectiveCount = 5;

// No objective reads a unit's reference point (x, y), only sizes, areas and
// window lengths; the optimizer's gradients skip those variables for it.
class Objective {
 public:
  Objective(const char* displayName, int idValue, Building* owner);
  virtual ~Objective() = default;

  // The objective's value for the building's units as they stand.
  virtual double evaluate() const = 0;

  char name[kNameCapacity];
  double weight = 1.0;
  int id;
  Building* building;  // not owned
};

class HeatingCost final : public Objective {
 public:
  explicit HeatingCost(Building* b);
  double evaluate() const override;
};

// Boundary area less the space that rooms use: Bedroom and Living units count
// fully, Plain and Service units half; halls, accessways and enclosures count
// as wasted. Negative when units overlap or stick out of the boundary.
class WastedSpace final : public Objective {
 public:
  explicit WastedSpace(Building* b);
  double evaluate() const override;
};

// Total area of the halls (the boundary excluded).
class HallSize final : public Objective {
 public:
  explicit HallSize(Building* b);
  double evaluate() const override;
};

class CoolingCost final : public Objective {
 public:
  explicit CoolingCost(Building* b);
  double evaluate() const override;
};

class LightingCost final : public Objective {
 public:
  explicit LightingCost(Building* b);
  double evaluate() const override;
};

}  // namespace planwright
