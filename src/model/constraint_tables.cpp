// The building's constraint types and its four constraint tables: filing,
// finding, changing and removing constraints, and the violation test.
#include <utility>

#include "model/building.h"

namespace planwright {

// Returns the position given to the type, counting from 0, or -1 when the array is full; t is then
// destroyed on return.
int Building::addConstraintType(std::unique_ptr<ConstraintType> t) {
  if (constraintTypeCount >= kMaxConstraintTypes) return -1;
  constraintTypes[constraintTypeCount] = std::move(t);
  return constraintTypeCount++;
}

// Returns the table's new count, not a position: the first constraint filed gives 1. A full table
// gives -1, and the constraint is destroyed with c.
int Building::addConstraint(std::unique_ptr<Constraint> c) {
  int& count = constraintCounts[c->inequality][c->nonlinear];
  if (count >= kMaxConstraintsPerTable) return -1;
  // The index needs the raw pointer before push_back takes ownership, since c is null afterwards.
  index_.add(c.get());
  constraints[c->inequality][c->nonlinear].push_back(std::move(c));
  return ++count;
}

// Filling the table exactly is allowed. Callers ask this before filing a group that must go in
// whole.
bool Building::tableHasRoom(int inequality, int nonlinear, int count) const {
  return constraintCounts[inequality][nonlinear] + count <= kMaxConstraintsPerTable;
}

int Building::totalConstraintCount() const {
  return constraintCounts[0][0] + constraintCounts[0][1] + constraintCounts[1][0] +
         constraintCounts[1][1];
}

Constraint* Building::findConstraint(int code, const Unit* a, const Unit* b) const {
  return index_.first(code, a, b);
}

// Changes every match, not just the first. The value is not part of the index key, so the
// constraints need no refiling.
void Building::setConstraintValue(int code, const Unit* a, const Unit* b, double v) {
  index_.forEach(code, a, b, [&](Constraint& c) { c.value = v; });
}

int Building::hasConstraint(int code, const Unit* a, const Unit* b) const {
  return index_.anyBetween(code, a, b);
}

int Building::hasConstraintFrom(int code, const Unit* u) const {
  return index_.anyFrom(code, u);
}

int Building::hasConstraintNaming(int code, const Unit* u) const {
  return index_.anyNaming(code, u);
}

// Destroys the matching constraints of every table; the rest close up in
// their order. The removals ask the index first, so only a removal that
// finds something pays for the pass over the tables.
template <typename Match>
void Building::removeConstraintsIf(Match&& match) {
  for (int inequality = 0; inequality < 2; ++inequality) {
    for (int nonlinear = 0; nonlinear < 2; ++nonlinear) {
      auto& table = constraints[inequality][nonlinear];
      int& count = constraintCounts[inequality][nonlinear];
      int kept = 0;
      for (int k = 0; k < count; ++k) {
        // Survivors move down over the removed slots. With five entries and matches at 1 and 3,
        // entries 0, 2 and 4 end up at 0, 1 and 2: moving 2 into slot 1 destroys the first match,
        // and the resize to 3 destroys the second.
        if (match(*table[k])) {
          // Must come while the constraint is still alive, because the index reads its code and
          // units to find the entry.
          index_.remove(table[k].get());
        } else {
          table[kept++] = std::move(table[k]);
        }
      }
      table.resize(kept);
      count = kept;
    }
  }
}

void Building::removeAllConstraints() {
  for (auto& row : constraints)
    for (auto& table : row) table.clear();
  for (auto& row : constraintCounts)
    for (int& count : row) count = 0;
  // The index holds plain pointers to the constraints just destroyed, so it has to be emptied
  // along with the tables.
  index_.clear();
}

// Matches the unit on either side. Constraints hold unowned unit pointers, so this has to run
// before a unit is deleted.
void Building::removeConstraintsOfUnit(const Unit* u) {
  if (!index_.anyNaming(u)) return;
  removeConstraintsIf([&](const Constraint& c) { return c.names(u); });
}

void Building::removeConstraintsFrom(int code, const Unit* u) {
  if (!index_.anyFrom(code, u)) return;
  removeConstraintsIf([&](const Constraint& c) { return c.code == code && c.unitA == u; });
}

void Building::removeConstraintsNaming(int code, const Unit* u) {
  if (!index_.anyNaming(code, u)) return;
  removeConstraintsIf([&](const Constraint& c) { return c.code == code && c.names(u); });
}

void Building::removeConstraint(int code, const Unit* a, const Unit* b) {
  if (!index_.anyBetween(code, a, b)) return;
  removeConstraintsIf(
      [&](const Constraint& c) { return c.code == code && c.unitA == a && c.unitB == b; });
}

// Compares values exactly, without a tolerance: v must be the very double that was stored.
// Constraints on the same pair with other values stay.
void Building::removeConstraintWithValue(int code, const Unit* a, const Unit* b, double v) {
  bool any = false;
  index_.forEach(code, a, b, [&](const Constraint& c) { any = any || c.value == v; });
  if (!any) return;
  removeConstraintsIf([&](const Constraint& c) {
    return c.code == code && c.unitA == a && c.unitB == b && c.value == v;
  });
}

int Building::isViolated(const Constraint& c) const {
  const double v = c.evaluate();
  // An inequality fails only on the high side: any value below 0 satisfies it, and so does one
  // exactly at the tolerance.
  if (c.inequality) return v > kViolationTolerance;
  // Written as "not at least" so that a NaN value counts as violated.
  return v > kViolationTolerance || !(v >= -kViolationTolerance);
}

}  // namespace planwright
