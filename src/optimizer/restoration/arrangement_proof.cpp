#include "optimizer/restoration/arrangement_proof.h"

#include <z3++.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#include "model/constraints/proportions.h"
#include "model/limits.h"

namespace planwright::restoration {

namespace {

// Bounds are written as exact fractions over this denominator, rounded
// outwards, so the rounding only ever loosens the relaxed problem.
constexpr double kScale = 1e9;
// Steps of each least area's staircase: more hug the area's curve closer and
// cost more choices. Spaced evenly in ratio between the room's least and
// largest lengths.
constexpr int kAreaSteps = 8;
constexpr double kUnlimited = 1e8;
constexpr auto kStopPoll = std::chrono::milliseconds(10);
// Rooms added to the search between two checks.
constexpr int kRoomsPerStep = 3;

// The relaxed problem: four edge variables per unit, and every assertion
// filed under a label of its own so a proof can name the units it used.
class Relaxation {
 public:
  explicit Relaxation(const Building& b) : solver_(z3_) {
    for (int i = 0; i < b.unitCount; ++i) {
      const std::string n = std::to_string(i);
      west_.push_back(z3_.real_const(("w" + n).c_str()));
      east_.push_back(z3_.real_const(("e" + n).c_str()));
      south_.push_back(z3_.real_const(("s" + n).c_str()));
      north_.push_back(z3_.real_const(("n" + n).c_str()));
    }
  }

  z3::context& context() { return z3_; }
  z3::solver& solver() { return solver_; }

  // x - y <= bound, loosened by the violation tolerance.
  z3::expr atMost(const z3::expr& x, const z3::expr& y, double bound) {
    return x - y <= number(bound + kViolationTolerance);
  }
  // v rounded up to the next billionth, as an exact fraction.
  z3::expr number(double v) {
    const auto scaled = static_cast<std::int64_t>(std::ceil(v * kScale));
    return z3_.real_val(
        (std::to_string(scaled) + "/" + std::to_string(static_cast<std::int64_t>(kScale))).c_str());
  }

  // v rounded down instead.
  z3::expr leastNumber(double v) { return -number(-v); }
  // v exactly, for a factor, which no rounding direction keeps loose for
  // both signs of what it multiplies: a double is an integer over a power
  // of two. Factors too small or too large for that fraction are rounded
  // down, as none of the model's ratios is.
  z3::expr exactNumber(double v) {
    int exponent = 0;
    const double mantissa = std::frexp(v, &exponent);  // v = mantissa * 2^exponent
    constexpr int kBits = 53;
    const int shift = kBits - exponent;  // v = integer / 2^shift
    if (shift < 0 || shift > 62) return leastNumber(v);
    const auto numerator = static_cast<std::int64_t>(std::ldexp(mantissa, kBits));
    return z3_.real_val(
        (std::to_string(numerator) + "/" + std::to_string(std::int64_t{1} << shift)).c_str());
  }

  const z3::expr& west(const Unit* u) const { return west_[u->index]; }
  const z3::expr& east(const Unit* u) const { return east_[u->index]; }
  const z3::expr& south(const Unit* u) const { return south_[u->index]; }
  const z3::expr& north(const Unit* u) const { return north_[u->index]; }
  z3::expr length(const Unit* u) const { return east(u) - west(u); }
  z3::expr width(const Unit* u) const { return north(u) - south(u); }

  void assertFor(const z3::expr& e, const Unit* a, const Unit* b) {
    z3::expr label = z3_.bool_const(("c" + std::to_string(labels_.size())).c_str());
    solver_.add(z3::implies(label, e));
    labels_.push_back(label);
    labelUnits_.emplace_back(a->index, b->index);
  }

  z3::check_result check() { return solver_.check(labels_); }

  // The units named by the assertions of the last proof.
  std::set<int> coreUnits() {
    std::set<int> units;
    const z3::expr_vector core = solver_.unsat_core();
    for (unsigned k = 0; k < core.size(); ++k) {
      const int label = std::stoi(core[k].decl().name().str().substr(1));
      units.insert(labelUnits_[label].first);
      units.insert(labelUnits_[label].second);
    }
    return units;
  }

 private:
  z3::context z3_;
  z3::solver solver_;
  std::vector<z3::expr> west_, east_, south_, north_;
  z3::expr_vector labels_{z3_};
  std::vector<std::pair<int, int>> labelUnits_;
};

// The size limits of one unit, gathered from its constraints.
struct SizeLimits {
  double least[2] = {0.0, 0.0};  // length, width
  double largest[2] = {kUnlimited, kUnlimited};
  double area = 0.0;
};

// The boxes whose union holds every (length, width) within the limits whose
// product reaches the least area: between lengths l[k] and l[k + 1] the
// width is at least area / l[k + 1].
void addAreaStaircase(Relaxation& r, const Unit* u, const SizeLimits& s) {
  const double area = s.area - kViolationTolerance;
  const double shortest = std::max(s.least[0] - kViolationTolerance, 0.0);
  const double narrowest = std::max(s.least[1] - kViolationTolerance, 0.0);
  if (area <= shortest * narrowest) return;  // the least sides give it already
  // No box can start at a length of 0: without either limit the relaxation
  // keeps the sides alone.
  const double first = std::max(shortest, area / (s.largest[1] + kViolationTolerance));
  const double last =
      std::min(s.largest[0] + kViolationTolerance, narrowest > 0.0 ? area / narrowest : kUnlimited);
  if (first <= 0.0 || last >= kUnlimited || last <= first) return;
  z3::expr_vector boxes(r.context());
  for (int k = 0; k < kAreaSteps; ++k) {
    const double from = first * std::pow(last / first, static_cast<double>(k) / kAreaSteps);
    const double to = first * std::pow(last / first, static_cast<double>(k + 1) / kAreaSteps);
    boxes.push_back(r.length(u) >= r.leastNumber(from) && r.width(u) >= r.leastNumber(area / to));
  }
  r.assertFor(z3::mk_or(boxes), u, u);
}

// Files one constraint of the design, relaxed; constraints on window lengths
// and daylight, and edge sharing, are left out, which only relaxes further.
void addConstraint(Relaxation& r, const Constraint& c) {
  const Unit* a = c.unitA;
  const Unit* b = c.unitB;
  const double v = c.value;
  auto add = [&](const z3::expr& e) { r.assertFor(e, a, b); };
  switch (c.code) {
    case kNotIntersect:
      add(r.atMost(r.east(a), r.west(b), -v) || r.atMost(r.east(b), r.west(a), -v) ||
          r.atMost(r.north(a), r.south(b), -v) || r.atMost(r.north(b), r.south(a), -v));
      break;
    case kIntersectWestEdge:
      add(r.atMost(r.west(a), r.east(b), 0.0));
      break;
    case kIntersectSouthEdge:
      add(r.atMost(r.south(a), r.north(b), 0.0));
      break;
    case kIntersectEastEdge:
      add(r.atMost(r.west(b), r.east(a), 0.0));
      break;
    case kIntersectNorthEdge:
      add(r.atMost(r.south(b), r.north(a), 0.0));
      break;
    case kIntersectByAtLeast: {
      const double o = std::max(a->minOverlap, b->minOverlap);
      add((r.atMost(r.west(b), r.east(a), -o) && r.atMost(r.west(a), r.east(b), -o)) ||
          (r.atMost(r.south(b), r.north(a), -o) && r.atMost(r.south(a), r.north(b), -o)));
      break;
    }
    case kInsideWestEdge:
      add(r.atMost(r.west(b), r.west(a), -v));
      break;
    case kInsideSouthEdge:
      add(r.atMost(r.south(b), r.south(a), -v));
      break;
    case kInsideEastEdge:
      add(r.atMost(r.east(a), r.east(b), -v));
      break;
    case kInsideNorthEdge:
      add(r.atMost(r.north(a), r.north(b), -v));
      break;
    case kShareNorthEdge:
    case kShareSouthEdge:
    case kShareEastEdge:
    case kShareWestEdge: {
      // (difference)^2 - 1 <= tolerance keeps the edges within a foot and a
      // bit: the bound 1 (loosened by the tolerance) is above sqrt(1 + tol).
      const z3::expr* ea[] = {&r.north(a), &r.south(a), &r.east(a), &r.west(a)};
      const z3::expr* eb[] = {&r.north(b), &r.south(b), &r.east(b), &r.west(b)};
      const int side = c.code - kShareNorthEdge;
      add(r.atMost(*ea[side], *eb[side], 1.0) && r.atMost(*eb[side], *ea[side], 1.0));
      break;
    }
    case kMinLength:
      add(r.atMost(r.west(a), r.east(a), -v));
      break;
    case kMinWidth:
      add(r.atMost(r.south(a), r.north(a), -v));
      break;
    case kMaxLength:
      add(r.atMost(r.east(a), r.west(a), v));
      break;
    case kMaxWidth:
      add(r.atMost(r.north(a), r.south(a), v));
      break;
    case kLengthToWidthRatio:
      if (const auto* p = dynamic_cast<const LengthToWidthRatio*>(&c)) {
        add(r.exactNumber(p->ratio) * r.width(a) - r.length(a) <= r.number(kViolationTolerance));
      }
      break;
    case kWidthToLengthRatio:
      if (const auto* p = dynamic_cast<const WidthToLengthRatio*>(&c)) {
        add(r.exactNumber(p->ratio) * r.length(a) - r.width(a) <= r.number(kViolationTolerance));
      }
      break;
    default:
      break;
  }
}

// The limits each unit's area staircase is drawn between.
std::vector<SizeLimits> sizeLimits(const Building& b) {
  std::vector<SizeLimits> sizes(b.unitCount);
  b.forEachConstraint([&](const Constraint& c) {
    SizeLimits& s = sizes[c.unitA->index];
    if (c.code == kMinArea) s.area = std::max(s.area, c.value);
    if (c.code == kMinLength) s.least[0] = std::max(s.least[0], c.value);
    if (c.code == kMinWidth) s.least[1] = std::max(s.least[1], c.value);
    if (c.code == kMaxLength) s.largest[0] = std::min(s.largest[0], c.value);
    if (c.code == kMaxWidth) s.largest[1] = std::min(s.largest[1], c.value);
  });
  return sizes;
}

std::string conflictReason(const Building& b, const std::set<int>& units) {
  constexpr size_t kNamed = 4;
  std::vector<int> rooms;
  for (const int u : units) {
    if (u != kBoundary && b.units[u]->kind != Accessway) rooms.push_back(u);
  }
  if (rooms.empty()) return "the constraints of the boundary cannot all hold";
  std::string names;
  for (size_t k = 0; k < rooms.size() && k < kNamed; ++k) {
    if (k > 0) names += k + 1 == rooms.size() ? " and " : ", ";
    names += std::string(b.units[rooms[k]]->name) + " (unit " + std::to_string(rooms[k]) + ")";
  }
  if (rooms.size() > kNamed) {
    names += " and " + std::to_string(rooms.size() - kNamed) + " more room" +
             (rooms.size() - kNamed == 1 ? "" : "s");
  }
  return "in no arrangement can the constraints of " + names +
         ", with their accessways, all hold (every choice of sides searched)";
}

// Each unit's joins, as (the room at the other end, the accessway).
using Joins = std::vector<std::vector<std::pair<int, int>>>;

Joins joinsOf(const Building& b) {
  Joins joins(b.unitCount);
  for (int i = 0; i < b.unitCount; ++i) {
    const Unit& u = *b.units[i];
    if (u.kind != Accessway || u.endA == nullptr || u.endB == nullptr) continue;
    joins[u.endA->index].emplace_back(u.endB->index, i);
    joins[u.endB->index].emplace_back(u.endA->index, i);
  }
  return joins;
}

// The rooms tied to walls, the rooms on the chains of joins between them
// and the accessways of those joins, with the boundary: where the conflicts
// of designs with windows lie, and a problem a fraction of the whole.
std::vector<char> wallSkeleton(const Building& b, const Joins& joins) {
  std::vector<int> tied;
  b.forEachConstraint([&](const Constraint& c) {
    if (c.code >= kShareNorthEdge && c.code <= kShareWestEdge && c.unitB == b.boundary()) {
      tied.push_back(c.unitA->index);
    }
  });
  std::vector<char> kept(b.unitCount, 0);
  kept[kBoundary] = 1;
  for (const int from : tied) {
    // Breadth first from one tied room; then every other tied room's way
    // back to it is kept.
    std::vector<int> previous(b.unitCount, -1), via(b.unitCount, -1);
    std::vector<int> queue = {from};
    previous[from] = from;
    for (size_t h = 0; h < queue.size(); ++h) {
      for (const auto& [next, accessway] : joins[queue[h]]) {
        if (previous[next] >= 0) continue;
        previous[next] = queue[h];
        via[next] = accessway;
        queue.push_back(next);
      }
    }
    kept[from] = 1;
    for (const int to : tied) {
      for (int r = to; previous[r] >= 0 && r != from; r = previous[r]) {
        kept[r] = 1;
        kept[via[r]] = 1;
      }
    }
  }
  return kept;
}

// The order units join the search in: the skeleton, then breadth first
// along the joins, each accessway before the room it brings in, then
// whatever no join reaches.
std::vector<int> growingOrder(const Building& b, const Joins& joins, std::vector<char> kept) {
  std::vector<int> order;
  for (int i = 0; i < b.unitCount; ++i) {
    if (kept[i]) order.push_back(i);
  }
  for (size_t h = 0; h < order.size(); ++h) {
    for (const auto& [next, accessway] : joins[order[h]]) {
      if (!kept[accessway]) {
        kept[accessway] = 1;
        order.push_back(accessway);
      }
      if (!kept[next]) {
        kept[next] = 1;
        order.push_back(next);
      }
    }
  }
  for (int i = 0; i < b.unitCount; ++i) {
    if (!kept[i]) order.push_back(i);
  }
  return order;
}

// Calls the context's interrupt when a stop is asked for, while it lives.
class StopWatcher {
 public:
  StopWatcher(z3::context& z3, const std::function<bool()>& shouldStop) {
    if (!shouldStop) return;
    thread_ = std::thread([this, &z3, shouldStop] {
      while (!done_.load()) {
        if (shouldStop()) {
          stopped_ = true;
          z3.interrupt();
          return;
        }
        std::this_thread::sleep_for(kStopPoll);
      }
    });
  }
  ~StopWatcher() {
    done_ = true;
    if (thread_.joinable()) thread_.join();
  }
  bool stopped() const { return stopped_.load(); }

 private:
  std::atomic<bool> done_{false};
  std::atomic<bool> stopped_{false};
  std::thread thread_;
};

}  // namespace

ArrangementProof proveNoArrangement(const Building& b, const ArrangementProofOptions& options) {
  ArrangementProof proof;
  if (options.shouldStop && options.shouldStop()) {
    proof.status = ArrangementProofStatus::Interrupted;
    return proof;
  }
  const auto started = std::chrono::steady_clock::now();
  try {
    Relaxation r(b);
    const std::vector<SizeLimits> sizes = sizeLimits(b);
    std::vector<const Constraint*> constraints;
    b.forEachConstraint([&](const Constraint& c) { constraints.push_back(&c); });
    std::vector<char> filed(constraints.size(), 0);
    std::vector<char> in(b.unitCount, 0);
    StopWatcher watcher(r.context(), options.shouldStop);

    // One solver, its part of the design growing a few rooms at a time: a
    // small part decides in a fraction of a second where it can, a proof
    // for any part holds for the whole, and what the solver learnt on one
    // part it keeps for the next.
    const Joins joins = joinsOf(b);
    const std::vector<char> skeleton = wallSkeleton(b, joins);
    const std::vector<int> order = growingOrder(b, joins, skeleton);
    size_t next = 0;
    int roomsSinceCheck = 0;
    while (next < order.size()) {
      const int u = order[next++];
      in[u] = 1;
      addAreaStaircase(r, b.units[u].get(), sizes[u]);
      const bool room = b.units[u]->kind != Accessway;
      if (room) ++roomsSinceCheck;
      // Checked once the skeleton is in, then every few rooms (each comes
      // after the accessway that joins it), and at the end.
      const bool partDone = next == order.size() || (skeleton[u] && !skeleton[order[next]]) ||
                            (!skeleton[u] && room && roomsSinceCheck >= kRoomsPerStep);
      if (!partDone) continue;
      roomsSinceCheck = 0;
      for (size_t k = 0; k < constraints.size(); ++k) {
        const Constraint& c = *constraints[k];
        if (filed[k] || !in[c.unitA->index] || !in[c.unitB->index]) continue;
        addConstraint(r, c);
        filed[k] = 1;
      }
      const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - started;
      const double left = options.secondsLimit - spent.count();
      if (left <= 0.0) break;
      z3::params limits(r.context());
      limits.set("timeout", static_cast<unsigned>(std::max(1.0, left * 1000.0)));
      r.solver().set(limits);
      const z3::check_result result = r.check();
      if (watcher.stopped()) {
        proof.status = ArrangementProofStatus::Interrupted;
        return proof;
      }
      if (result == z3::unsat) {
        proof.status = ArrangementProofStatus::NoPlan;
        proof.reason = conflictReason(b, r.coreUnits());
        return proof;
      }
      if (result != z3::sat) break;  // out of time
      if (next == order.size()) proof.status = ArrangementProofStatus::Possible;
    }
  } catch (const z3::exception&) {
    // The solver gave up for its own reasons: nothing is proved.
    proof.status = ArrangementProofStatus::Undecided;
  }
  return proof;
}

}  // namespace planwright::restoration
