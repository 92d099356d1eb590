// A design held in memory, exactly: every unit, every constraint with the
// settings its class keeps, the active objectives in order and the weights
// of the catalogue. Unlike a design file it loses nothing, so restoring a
// snapshot gives back the very design it was taken from; the undo history
// is made of these.
#pragma once

#include <vector>

#include "model/building.h"

namespace planwright {

struct ConstraintRecord {
  int code = 0;
  int unitA = 0, unitB = 0;  // unit indexes
  double value = 0.0;
  double ratio = 0.0;                          // codes 20 and 21
  int sideAllowed[kSideCount] = {1, 1, 1, 1};  // code 10
};

struct DesignSnapshot {
  std::vector<Unit> units;                    // endA, endB, building and climate are not read back
  std::vector<int> accesswayEnds;             // per unit: index of endA, of endB (-1 for none)
  std::vector<ConstraintRecord> constraints;  // in table order
  std::vector<int> activeObjectives;          // catalogue positions, in order
  std::vector<double> weights;                // per catalogue objective
};

DesignSnapshot takeSnapshot(const Building& b);
// Replaces b's units, constraints, active objectives and weights with the
// snapshot's. b must have the catalogue and constraint types the snapshot
// was taken with.
void restoreSnapshot(const DesignSnapshot& snapshot, Building& b);

// The same design: units, constraints and objectives alike.
bool sameDesign(const DesignSnapshot& a, const DesignSnapshot& b);

}  // namespace planwright
