// The solver's view of a design: a flat vector of doubles. Each unit, the
// boundary first, contributes x, y, its north, south, east and west extents,
// then one length per window present, in the order north, south, east, west.
#pragma once

#include <vector>

#include "model/building.h"

namespace planwright {

// Bounds of every variable, the same for every unit and both problems.
constexpr double kGeometryLowerBound = -500;
constexpr double kGeometryUpperBound = 500;
constexpr double kWindowLowerBound = 0;
constexpr double kWindowUpperBound = 500;
constexpr int kGeometryVariables = 6;

// Entries of the whole vector: the sum of the units' designVariableCount().
int designVariableCount(const Building& b);

// Writes the building's variables into x[0 .. n-1]; numVars is the capacity
// of x (the program stops with "k < numVars" if it is too short). Returns the
// unit count.
int getDesignVariables(const Building& b, double* x, int numVars);

// The exact inverse: stores x[0 .. n-1] into the units' fields, with the block
// structure of the receiving building's own window flags. Touches nothing
// else. Returns the unit count.
int setDesignVariables(const double* x, Building& b, int numVars);

// Fills the bounds of all n variables (the program stops with "k < nparam"
// when n is smaller than the design).
void fillDesignBounds(const Building& b, double* lower, double* upper, int n);

// The field of u that stands at `position` of its block (0 to
// u.designVariableCount() - 1).
double& designVariable(Unit& u, int position);

// Position of each unit's block in the vector: blockStart[i] for unit i, and
// blockStart[unitCount] = n.
void designBlockStarts(const Building& b, int* blockStart);

// The block starts of one design, kept across the calls of a run (the window
// flags, hence the blocks, stay put while the solver works): computed on
// first use and again when the unit count or the vector length changes.
struct DesignBlocks {
  const int* startsFor(const Building& b, int n);

  int unitCount = -1;
  int blockStart[kMaxUnits + 1] = {};
};

// The vector a building was last wholly written with, so that a gradient at
// the point just evaluated need not write all n variables again. Only the
// problems' callbacks and gradient routines write the building while the
// solver works, and each records here what it leaves behind.
class HeldDesign {
 public:
  HeldDesign() = default;
  // Room for n variables, taken once, so that recording never allocates.
  explicit HeldDesign(int n) : held_(static_cast<std::size_t>(n)) {}

  // x[0 .. n-1] now stands in the building (forgotten if n does not fit).
  void record(const double* x, int n);
  // Makes the building hold x: writes it unless it is what was last recorded.
  void write(const double* x, Building& b, int n);
  // The building was written by something else (the run between two
  // solves, the restoration): the next write writes.
  void forget() { valid_ = false; }

 private:
  bool holds(const double* x, int n) const;

  std::vector<double> held_;
  bool valid_ = false;
};

}  // namespace planwright
