/*
 * Scores how far A is from lying flush with B. The constructors record the allowed sides in
 * sideAllowed and sum them up in value; evaluate() reads only sideAllowed and gives zero once an
 * allowed pair of edges coincides.
 */
#include "model/constraints/edge_sharing.h"

#include <algorithm>

namespace planwright {

namespace {

// Allowing {0, 0, 1, 0} gives 2; {1, 1, 0, 0} has two sides and gives -1.
double allowedValue(const int (&allowed)[kSideCount]) {
  int count = 0;
  int only = 0;
  for (int side = 0; side < kSideCount; ++side) {
    if (allowed[side]) {
      ++count;
      only = side;
    }
  }
  return count == 1 ? static_cast<double>(only) : ShareValidEdge::kAnySide;
}

double squared(double v) {
  return v * v;
}

}  // namespace

ShareValidEdge::ShareValidEdge(Unit* a, Unit* b)
    : Constraint(kShareValidEdge, kEquality, kNonlinear, a, b, kAnySide) {}

ShareValidEdge::ShareValidEdge(Unit* a, Unit* b, const int (&allowed)[kSideCount])
    : Constraint(kShareValidEdge, kEquality, kNonlinear, a, b, allowedValue(allowed)) {
  std::copy(allowed, allowed + kSideCount, sideAllowed);
}

double ShareValidEdge::evaluate() const {
  const double gaps[kSideCount] = {
      squared(unitA->northEdge() - unitB->northEdge()),
      squared(unitA->southEdge() - unitB->southEdge()),
      squared(unitA->eastEdge() - unitB->eastEdge()),
      squared(unitA->westEdge() - unitB->westEdge()),
  };
  bool any = false;
  double smallest = 0.0;
  for (int side = 0; side < kSideCount; ++side) {
    if (!sideAllowed[side]) continue;
    // The any flag lets the first allowed gap replace the starting 0.0, which no square could
    // beat.
    if (!any || gaps[side] < smallest) smallest = gaps[side];
    any = true;
  }
  if (any) return smallest;
  // This sum is zero only when all four edges coincide.
  return gaps[North] + gaps[South] + gaps[East] + gaps[West];
}

}  // namespace planwright
