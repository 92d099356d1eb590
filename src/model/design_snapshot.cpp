/*
 * Turns a Building into plain values, builds a Building back from them, and compares two such sets
 * of values. Pointers between objects are held as positions: units by index, active objectives by
 * their place in the catalogue. Restoring therefore runs in a fixed order, with all units first,
 * then the accessway ends and constraints that point to them, and last the objectives and weights.
 * Comparison works on the snapshots alone and needs no Building.
 */
#include "model/design_snapshot.h"

#include <cstring>
#include <tuple>

#include "model/constraint_factory.h"
#include "model/constraints/edge_sharing.h"
#include "model/constraints/natural_light.h"
#include "model/constraints/proportions.h"

namespace planwright {

namespace {

// The -1 for a null pointer is turned back into nullptr by unitAt in restoreSnapshot.
int indexOf(const Unit* u) {
  return u == nullptr ? -1 : u->index;
}

ConstraintRecord recordOf(const Constraint& c) {
  ConstraintRecord r;
  r.code = c.code;
  r.unitA = indexOf(c.unitA);
  r.unitB = indexOf(c.unitB);
  r.value = c.value;
  // A class without extra settings matches none of these casts and keeps the record's defaults, so
  // sameConstraint can compare every field whatever the code.
  if (const auto* p = dynamic_cast<const LengthToWidthRatio*>(&c)) r.ratio = p->ratio;
  if (const auto* p = dynamic_cast<const WidthToLengthRatio*>(&c)) r.ratio = p->ratio;
  if (const auto* p = dynamic_cast<const ShareValidEdge*>(&c)) {
    std::memcpy(r.sideAllowed, p->sideAllowed, sizeof r.sideAllowed);
  }
  return r;
}

// The classes the design file cannot bring back are made here directly.
std::unique_ptr<Constraint> remake(const ConstraintRecord& r, Unit* a, Unit* b) {
  std::unique_ptr<Constraint> c;
  switch (r.code) {
    case kLengthToWidthRatio:
      c = std::make_unique<LengthToWidthRatio>(a, r.ratio);
      break;
    case kWidthToLengthRatio:
      c = std::make_unique<WidthToLengthRatio>(a, r.ratio);
      break;
    case kMinNaturalLight:
      c = std::make_unique<MinNaturalLight>(a, r.value);
      break;
    case kShareValidEdge:
      c = std::make_unique<ShareValidEdge>(a, b, r.sideAllowed);
      break;
    default:
      // May come back null, in which case restoreSnapshot adds nothing for this record.
      c = makeConstraint(r.code, a, b, r.value);
      break;
  }
  // The two ratio constructors are given only the ratio, so for them this line is what carries
  // value over.
  if (c != nullptr) c->value = r.value;  // clearances and limits as they were
  return c;
}

// The tuple holds references, not copies, so it must not outlive u. The name and windowFlags are
// left to sameUnit, because == on arrays would compare addresses instead of contents.
auto geometry(const Unit& u) {
  return std::tie(u.kind, u.minOverlap, u.x, u.y, u.eastExtent, u.westExtent, u.northExtent,
                  u.southExtent, u.southWindow, u.westWindow, u.eastWindow, u.northWindow,
                  u.wallHeight, u.windowHeight);
}

bool sameUnit(const Unit& a, const Unit& b) {
  return geometry(a) == geometry(b) && std::strcmp(a.name, b.name) == 0 &&
         std::memcmp(a.windowFlags, b.windowFlags, sizeof a.windowFlags) == 0;
}

bool sameConstraint(const ConstraintRecord& a, const ConstraintRecord& b) {
  return std::tie(a.code, a.unitA, a.unitB, a.value, a.ratio) ==
             std::tie(b.code, b.unitA, b.unitB, b.value, b.ratio) &&
         std::memcmp(a.sideAllowed, b.sideAllowed, sizeof a.sideAllowed) == 0;
}

template <typename T, typename Same>
bool sameList(const std::vector<T>& a, const std::vector<T>& b, Same same) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (!same(a[i], b[i])) return false;
  }
  return true;
}

}  // namespace

DesignSnapshot takeSnapshot(const Building& b) {
  DesignSnapshot s;
  s.units.reserve(b.unitCount);
  // Every unit takes two places, whatever its kind, so the ends of unit 3 are found at 6 and 7.
  s.accesswayEnds.reserve(2 * b.unitCount);
  for (int i = 0; i < b.unitCount; ++i) {
    const Unit& u = *b.units[i];
    s.units.push_back(u);
    s.accesswayEnds.push_back(indexOf(u.endA));
    s.accesswayEnds.push_back(indexOf(u.endB));
  }
  s.constraints.reserve(b.totalConstraintCount());
  b.forEachConstraint([&](const Constraint& c) { s.constraints.push_back(recordOf(c)); });
  // The outer loop follows the active list, which keeps its order: if objectives 4 and then 1 are
  // active, the result is {4, 1}.
  for (int k = 0; k < b.activeObjectiveCount; ++k) {
    for (int i = 0; i < b.objectiveCount; ++i) {
      if (b.objectives[i].get() == b.activeObjectives[k]) s.activeObjectives.push_back(i);
    }
  }
  for (int i = 0; i < b.objectiveCount; ++i) s.weights.push_back(b.objectives[i]->weight);
  return s;
}

void restoreSnapshot(const DesignSnapshot& snapshot, Building& b) {
  b.deleteAllUnits();
  const int count = static_cast<int>(snapshot.units.size());
  for (int i = 0; i < count; ++i) {
    b.addUnit();
    Unit& u = *b.units[i];
    // The assignment below overwrites the whole unit, so the owner and climate that addUnit left
    // there are kept aside and put back.
    Building* owner = u.building;
    ClimateData* climate = u.climate;
    u = snapshot.units[i];
    u.index = i;
    u.building = owner;
    u.climate = climate;
  }
  const auto unitAt = [&](int i) { return i >= 0 && i < count ? b.units[i].get() : nullptr; };
  // This needs a pass of its own because an end may be a later unit: unit 0 can lead to unit 3,
  // which does not exist while unit 0 is being filled. It also replaces the end pointers copied
  // from the snapshot, which must not be followed before this.
  for (int i = 0; i < count; ++i) {
    b.units[i]->endA = unitAt(snapshot.accesswayEnds[2 * i]);
    b.units[i]->endB = unitAt(snapshot.accesswayEnds[2 * i + 1]);
  }
  for (const ConstraintRecord& r : snapshot.constraints) {
    Unit* a = unitAt(r.unitA);
    Unit* c = unitAt(r.unitB);
    if (a == nullptr || c == nullptr) continue;
    if (std::unique_ptr<Constraint> made = remake(r, a, c)) b.addConstraint(std::move(made));
  }
  // The old count bounds this loop, so it is reset only afterwards; activateObjective then starts
  // from an empty list.
  for (int k = 0; k < b.activeObjectiveCount; ++k) b.activeObjectives[k] = nullptr;
  b.activeObjectiveCount = 0;
  for (int i : snapshot.activeObjectives) {
    if (i < b.objectiveCount) b.activateObjective(b.objectives[i].get());
  }
  for (int i = 0; i < b.objectiveCount && i < static_cast<int>(snapshot.weights.size()); ++i) {
    b.objectives[i]->weight = snapshot.weights[i];
  }
}

// Order counts and numbers must match exactly: active objectives {4, 1} and {1, 4} are different
// designs, and so are two weights that differ in the last bit.
bool sameDesign(const DesignSnapshot& a, const DesignSnapshot& b) {
  return sameList(a.units, b.units, sameUnit) && a.accesswayEnds == b.accesswayEnds &&
         sameList(a.constraints, b.constraints, sameConstraint) &&
         a.activeObjectives == b.activeObjectives && a.weights == b.weights;
}

}  // namespace planwright
