#include "optimizer/restoration/feasibility_restoration.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <utility>
#include <vector>

#include "optimizer/design_vector.h"
#include "optimizer/restoration/accessway_crossings.h"
#include "optimizer/restoration/accessway_placement.h"
#include "optimizer/restoration/area_bound.h"
#include "optimizer/restoration/difference_system.h"
#include "optimizer/restoration/layout_program.h"
#include "optimizer/restoration/room_shapes.h"
#include "optimizer/restoration/side_repair.h"
#include "optimizer/restoration/spanning_rooms.h"
#include "optimizer/restoration/stress_layout.h"
#include "optimizer/restoration/wall_chains.h"
#include "optimizer/restoration/wall_strips.h"

namespace planwright {

namespace {

using namespace restoration;

constexpr double kWindowInset = 0.05;  // feet a window keeps from its wall's length
constexpr double kQpTolerance = 1e-6;  // well inside the rows' margins
// Weights of an enclosing edge's pull, against 1 for a room's: weak for the
// designer's arrangement, which keeps its shape, and strong around a global
// placement, whose room positions mean nothing to the designer. A boundary
// drawn in hard around placed rooms leaves the optimize that follows less
// wasted space to pull in: on most designs it ends lower, and on large ones
// sooner (bench/README.md has the figures).
constexpr double kEncloserPull = 1e-4;
constexpr double kPlacedEncloserPull = 100.0;
constexpr int kLeastRepairRounds = 50;
// Noise on the centres before a restart's global placement, in room radii.
constexpr double kRestartNoise = 0.5;
constexpr std::uint32_t kNoiseSeed = 20261222;

std::vector<Box> boxesOf(const Building& b, const LayoutProgram& p) {
  std::vector<Box> boxes(p.rects.size());
  for (size_t k = 0; k < p.rects.size(); ++k) {
    const Unit& u = *b.units[p.rects[k].unit];
    boxes[k].lo[kAxisX] = u.westEdge();
    boxes[k].hi[kAxisX] = u.eastEdge();
    boxes[k].lo[kAxisY] = u.southEdge();
    boxes[k].hi[kAxisY] = u.northEdge();
  }
  return boxes;
}

// Each box grown about its centre to at least its least shape (a collapsed
// room becomes its least rectangle where its point was).
std::vector<Box> atLeastShapes(std::vector<Box> boxes, const std::vector<ShapeLimits>& shapes) {
  for (size_t k = 0; k < boxes.size(); ++k) {
    for (int axis = 0; axis < kAxes; ++axis) {
      const double half = std::max(boxes[k].size(axis), shapes[k].least[axis]) / 2.0;
      const double c = boxes[k].centre(axis);
      boxes[k].lo[axis] = c - half;
      boxes[k].hi[axis] = c + half;
    }
  }
  return boxes;
}

void writeRect(const Box& box, Unit& u) {
  u.x = box.centre(kAxisX);
  u.y = box.centre(kAxisY);
  u.eastExtent = u.westExtent = box.size(kAxisX) / 2.0;
  u.northExtent = u.southExtent = box.size(kAxisY) / 2.0;
}

double wallLength(const Unit& u, int side) {
  return side == North || side == South ? u.length() : u.width();
}

// Windows no longer than their walls; all of a room's windows as long as
// they can be when its natural light falls short.
void fitWindows(Building& b) {
  for (int i = 0; i < b.unitCount; ++i) {
    Unit& u = *b.units[i];
    for (int side = 0; side < kSideCount; ++side) {
      if (!u.windowFlags[side]) continue;
      const double most = std::max(0.0, wallLength(u, side) - kWindowInset);
      u.setWindowLength(side, std::clamp(u.windowLength(side), 0.0, most));
    }
    const Constraint* light = b.findConstraint(kMinNaturalLight, &u, &u);
    if (light == nullptr || light->evaluate() < 0.0) continue;
    for (int side = 0; side < kSideCount; ++side) {
      if (u.windowFlags[side]) {
        u.setWindowLength(side, std::max(0.0, wallLength(u, side) - kWindowInset));
      }
    }
  }
}

// The least-displacement point of each axis for repaired sides, or the
// longest paths from the targets should the QP fail. A rectangle that
// encloses others (the boundary) is drawn in as tight as its contents let
// it, by a pull towards its centre: wasted space is one of the
// objectives, and a boundary left where a start put it costs the solver
// iterations to pull in.
std::vector<Box> legalize(const LayoutProgram& p, const RepairResult& repair, double encloserPull) {
  const int variables = 2 * static_cast<int>(repair.boxes.size());
  std::vector<Box> placed = repair.boxes;
  for (int axis = 0; axis < kAxes; ++axis) {
    std::vector<double> targets = edgesOf(repair.boxes, axis);
    std::vector<double> weights(variables, 1.0);
    for (int k = 0; k < static_cast<int>(p.rects.size()); ++k) {
      if (!p.rects[k].encloses) continue;
      const double centre = repair.boxes[k].centre(axis);
      targets[lowEdge(k)] = targets[highEdge(k)] = centre;
      weights[lowEdge(k)] = weights[highEdge(k)] = encloserPull;
    }
    std::optional<std::vector<double>> v =
        leastDisplacement(variables, repair.rows[axis], targets, weights);
    if (!v || !rowsHold(repair.rows[axis], *v, kQpTolerance)) {
      v = longestPaths(variables, repair.rows[axis], edgesOf(repair.boxes, axis)).values;
    }
    for (size_t k = 0; k < placed.size(); ++k) {
      placed[k].lo[axis] = (*v)[lowEdge(static_cast<int>(k))];
      placed[k].hi[axis] = (*v)[highEdge(static_cast<int>(k))];
    }
  }
  return placed;
}

// Whether the restoration is to end now: a stop request, or its clock run
// out. Which of the two it was is kept for the result. A stop asked while
// the designer's own arrangement is tried waits up to kSketchGrace for it:
// a sketch that legalizes does so in milliseconds, and a stopped run then
// keeps the feasible start it would have begun from.
class GiveUp {
 public:
  using Clock = std::chrono::steady_clock;
  explicit GiveUp(const RestorationOptions& options)
      : shouldStop_(options.shouldStop),
        start_(Clock::now()),
        deadline_(start_ + seconds(options.secondsBudget)) {}

  bool operator()() {
    const Clock::time_point now = Clock::now();
    if (!stopped_ && shouldStop_ && (placements_ || now > start_ + seconds(kSketchGrace)) &&
        shouldStop_())
      stopped_ = true;
    if (now > deadline_) outOfTime_ = true;
    return stopped_ || outOfTime_;
  }
  // The designer's arrangement is done with: stop requests count at once.
  void beginPlacements() {
    placements_ = true;
    if (shouldStop_ && shouldStop_()) stopped_ = true;
  }
  bool stopped() const { return stopped_; }
  bool outOfTime() const { return outOfTime_; }

 private:
  static constexpr double kSketchGrace = 0.2;  // seconds
  static Clock::duration seconds(double s) {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s));
  }
  std::function<bool()> shouldStop_;
  Clock::time_point start_;
  Clock::time_point deadline_;
  bool placements_ = false;
  bool stopped_ = false;
  bool outOfTime_ = false;
};

RepairResult chooseAndRepair(const LayoutProgram& p, const std::vector<DifferenceRow> fixed[],
                             const std::vector<Box>& boxes, int maxRounds, long long rowVisits,
                             GiveUp& giveUp) {
  std::vector<int> sides(p.pairs.size());
  for (size_t k = 0; k < p.pairs.size(); ++k) sides[k] = cheapestSide(p, p.pairs[k], boxes);
  return repairSides(p, fixed, boxes, sides, maxRounds, rowVisits, [&giveUp] { return giveUp(); });
}

// One arrangement from the rectangles at `start`: sides, repair, legalize.
// With spreadFirst, the rooms are first only pulled apart (every pair's
// clearance, none of the accessways' ties), which is nearly always feasible
// and leaves most pairs with an obvious side for the full problem.
struct Arrangement {
  bool placed = false;
  int rounds = 0;
  long long rowVisits = 0;
  bool conflict = false;
  int conflictRect = -1;
  std::vector<int> lastCycleRects;  // of the full problem's repair, when it failed
};

Arrangement arrange(Building& b, const LayoutProgram& p, const std::vector<Box>& start,
                    bool spreadFirst, int maxRounds, long long rowVisits, GiveUp& giveUp) {
  Arrangement result;
  const std::vector<ShapeLimits> shapes = chooseShapes(p, start);
  std::vector<Box> boxes = atLeastShapes(start, shapes);
  std::vector<DifferenceRow> fixed[kAxes] = {p.rows[kAxisX], p.rows[kAxisY]};
  addShapeRows(shapes, fixed);
  for (const OverlapPair& o : p.overlaps) addOverlapRows(o, overlapAxis(o, boxes), fixed);

  if (spreadFirst) {
    LayoutProgram apart = p;
    for (SeparatedPair& pair : apart.pairs) pair.accessway = -1;
    const RepairResult spread = chooseAndRepair(apart, fixed, boxes, maxRounds, rowVisits, giveUp);
    result.rounds += spread.rounds;
    result.rowVisits += spread.rowVisits;
    if (spread.feasible) boxes = legalize(apart, spread, kEncloserPull);
    if (giveUp()) return result;
  }
  const RepairResult repair =
      chooseAndRepair(p, fixed, boxes, maxRounds, rowVisits - result.rowVisits, giveUp);
  result.rounds += repair.rounds;
  result.rowVisits += repair.rowVisits;
  result.conflict = repair.conflict;
  result.conflictRect = repair.conflictRect;
  result.lastCycleRects = repair.lastCycleRects;
  if (!repair.feasible || giveUp()) return result;

  const std::vector<Box> placed =
      legalize(p, repair, spreadFirst ? kPlacedEncloserPull : kEncloserPull);
  for (size_t k = 0; k < placed.size(); ++k) writeRect(placed[k], *b.units[p.rects[k].unit]);
  for (const AccesswayTie& a : p.accessways) {
    placeAccessway(a, placed[a.endA], placed[a.endB], *b.units[a.unit]);
  }
  fitWindows(b);
  result.placed = true;
  return result;
}

void moveEverything(Building& b, double dx, double dy) {
  for (int i = 0; i < b.unitCount; ++i) {
    b.units[i]->x += dx;
    b.units[i]->y += dy;
  }
}

// New centres for the rooms (the rectangles that enclose none) from a
// global placement; enclosing rectangles keep their boxes. Chains of joins
// from wall to opposite wall start stretched to chainShare of the boundary's
// depth (wall_chains.h), as boxes only, not as least sizes: the arrangement
// may shrink them again where a chain need not span the plan.
std::vector<Box> globalPlacement(const LayoutProgram& p, const std::vector<Box>& current,
                                 int restart, double chainShare) {
  std::vector<ShapeLimits> shapes = chooseShapes(p, current);
  stretchWallChains(p, current, chainShare, shapes);
  std::vector<int> node(p.rects.size(), -1);
  std::vector<int> rectOfNode;
  std::vector<Point> centres;
  std::vector<double> radius;
  std::mt19937 noise(kNoiseSeed + static_cast<std::uint32_t>(restart));
  const auto unitNoise = [&] { return 2.0 * (noise() / 4294967296.0) - 1.0; };
  for (size_t k = 0; k < p.rects.size(); ++k) {
    if (p.rects[k].encloses) continue;
    node[k] = static_cast<int>(rectOfNode.size());
    rectOfNode.push_back(static_cast<int>(k));
    const double r = std::max(shapes[k].least[kAxisX], shapes[k].least[kAxisY]) / 2.0;
    radius.push_back(r);
    const double amount = kRestartNoise * restart * r;
    const double nx = unitNoise() * amount;
    const double ny = unitNoise() * amount;
    centres.push_back(Point{current[k].centre(kAxisX) + nx, current[k].centre(kAxisY) + ny});
    if (restart % 2 == 1) {
      // Every other restart starts from centres scattered over the site.
      const Box& site = current[0];
      centres.back() = Point{site.centre(kAxisX) + unitNoise() * site.size(kAxisX) / 2.0,
                             site.centre(kAxisY) + unitNoise() * site.size(kAxisY) / 2.0};
    }
  }
  std::vector<std::pair<int, int>> edges;
  for (const SeparatedPair& s : p.pairs) {
    if (s.accessway >= 0 && node[s.a] >= 0 && node[s.b] >= 0) {
      edges.emplace_back(node[s.a], node[s.b]);
    }
  }
  std::vector<int> pins(rectOfNode.size(), 0);
  for (const EdgeTie& t : p.ties) {
    if (node[t.a] >= 0 && p.rects[t.b].encloses) pins[node[t.a]] |= pinOf(t.side);
  }
  const std::vector<Point> laid = stressLayout(centres, radius, edges, pins);
  std::vector<Box> boxes = current;
  for (size_t n = 0; n < rectOfNode.size(); ++n) {
    const int k = rectOfNode[n];
    for (int axis = 0; axis < kAxes; ++axis) {
      const double c = axis == kAxisX ? laid[n].x : laid[n].y;
      boxes[k].lo[axis] = c - shapes[k].least[axis] / 2.0;
      boxes[k].hi[axis] = c + shapes[k].least[axis] / 2.0;
    }
  }
  return boxes;
}

// The rooms whose constraints stood in the way of the last arrangement, for
// the designer to look at first: "Bedroom, Kitchen, Hall and 3 more".
std::string roomNames(const Building& b, const LayoutProgram& p, const std::vector<int>& rects) {
  constexpr size_t kNamed = 4;
  std::string names;
  for (size_t k = 0; k < rects.size() && k < kNamed; ++k) {
    if (k > 0) names += k + 1 == rects.size() ? " and " : ", ";
    names += b.units[p.rects[rects[k]].unit]->name;
  }
  if (rects.size() > kNamed) names += " and " + std::to_string(rects.size() - kNamed) + " more";
  return names;
}

std::optional<std::string> noPlanReason(const LayoutProgram& p, const Building& b) {
  std::optional<std::string> why = areaShortfall(p, b);
  if (!why) why = wallStripShortfall(p, b);
  if (!why) why = spanningRoomCut(p, b);
  if (why) return "no plan exists: " + *why;
  return std::nullopt;
}

}  // namespace

RestorationResult restoreFeasibility(Building& b, const StrictFeasibility& holds,
                                     const RestorationOptions& options) {
  RestorationResult result;
  const int n = designVariableCount(b);
  std::vector<double> original(n);
  getDesignVariables(b, original.data(), n);
  const double centreX = b.boundary()->centerX();
  const double centreY = b.boundary()->centerY();
  const LayoutProgram p = readLayoutProgram(b);
  if (std::optional<std::string> none = noPlanReason(p, b)) {
    // No plan at all: the restarts could only burn their bound.
    result.status = RestorationStatus::NoArrangement;
    result.message = std::move(*none);
    return result;
  }
  const std::vector<Box> current = boxesOf(b, p);
  const long long pairs = static_cast<long long>(p.pairs.size());
  const int sketchRounds = std::max(
      kLeastRepairRounds, options.sketchRepairRoundsPerRoom * static_cast<int>(p.rects.size()));
  const int placementRounds = std::max(
      kLeastRepairRounds,
      static_cast<int>(std::min(options.repairRoundsPerPair * pairs,
                                static_cast<long long>(options.placementRepairRoundsPerRoom) *
                                    static_cast<long long>(p.rects.size()))));
  const long long rowVisitBudget =
      std::max(options.rowVisitBudget, options.rowVisitsPerSquaredPair * pairs * pairs);

  GiveUp giveUp(options);
  std::vector<int> lastCycleRects;
  const std::vector<CrossingNeed> needs = crossingNeeds(p);
  int fewestUnmet = static_cast<int>(needs.size());
  for (int attempt = 0; attempt <= options.restarts && result.rowVisits < rowVisitBudget;
       ++attempt) {
    if (attempt == 1) giveUp.beginPlacements();
    if (giveUp()) break;
    const int restart = options.firstRestart + attempt - 1;
    const std::vector<Box> start =
        attempt == 0 ? current : globalPlacement(p, current, restart, options.wallChainShare);
    // The designer's arrangement either holds after a few flips or is too
    // far off (a pile): it gets a smaller share of flips than a placement.
    // A placement lays the pinwheels that crossing accessways need, in
    // one turn for two restarts and then in the other.
    const long long budget = rowVisitBudget - result.rowVisits;
    const Pinwheels crossed = attempt == 0 || needs.empty()
                                  ? Pinwheels{}
                                  : withPinwheels(p, needs, start, restart / 2 % 2 == 1);
    if (attempt > 0) fewestUnmet = std::min(fewestUnmet, crossed.unmet);
    const int pinwheels = crossed.laid;
    const Arrangement a = attempt == 0 ? arrange(b, p, start, false, sketchRounds, budget, giveUp)
                                       : arrange(b, pinwheels > 0 ? crossed.program : p, start,
                                                 true, placementRounds, budget, giveUp);
    result.repairRounds += a.rounds;
    result.rowVisits += a.rowVisits;
    if (a.conflict) {
      // The design's own rows conflict: no arrangement can help.
      setDesignVariables(original.data(), b, n);
      result.status = RestorationStatus::NoArrangement;
      const int unit = a.conflictRect >= 0 ? p.rects[a.conflictRect].unit : kBoundary;
      result.message = std::string("no arrangement meets the constraints of ") +
                       (unit == kBoundary ? "the boundary" : b.units[unit]->name);
      return result;
    }
    if (!a.lastCycleRects.empty()) lastCycleRects = a.lastCycleRects;
    if (!a.placed) continue;
    ++result.arrangements;
    if (options.keepBoundaryCentre) {
      moveEverything(b, centreX - b.boundary()->centerX(), centreY - b.boundary()->centerY());
    }
    if (holds(b)) {
      result.status = RestorationStatus::Restored;
      result.message =
          attempt == 0 ? "the designer's arrangement legalized" : "a global placement legalized";
      if (pinwheels > 0) {
        result.message += ", with " + std::to_string(pinwheels) + " pair" +
                          (pinwheels == 1 ? "" : "s") + " of accessways crossing";
      }
      return result;
    }
  }
  setDesignVariables(original.data(), b, n);
  if (giveUp.stopped()) {
    result.status = RestorationStatus::Interrupted;
    result.message = "stopped on request";
  } else {
    result.status = RestorationStatus::Failed;
    result.message = giveUp.outOfTime() ? "no arrangement passed the check within the time bound"
                                        : "no arrangement passed the check";
    if (fewestUnmet > 0) {
      // Most likely what stands in the way: joins between rooms on
      // opposite walls that no arrangement of pinwheels lets cross.
      result.message += "; " + std::to_string(fewestUnmet) + " of " + std::to_string(needs.size()) +
                        " crossings of joined rooms from wall to wall found no pinwheel";
    }
    if (!lastCycleRects.empty()) {
      result.message += "; the last arrangement could not keep apart and join " +
                        roomNames(b, p, lastCycleRects) + " as their constraints ask";
    }
  }
  return result;
}

std::optional<std::string> noPlanReason(const Building& b) {
  return noPlanReason(readLayoutProgram(b), b);
}

bool meetsEveryInequality(const Building& b) {
  for (int i = 0; i < b.unitCount; ++i) {
    const Unit& u = *b.units[i];
    const double geometry[] = {u.x, u.y, u.northExtent, u.southExtent, u.eastExtent, u.westExtent};
    for (const double v : geometry) {
      if (v < kGeometryLowerBound || v > kGeometryUpperBound) return false;
    }
    for (int side = 0; side < kSideCount; ++side) {
      const double w = u.windowLength(side);
      if (u.windowFlags[side] && (w < kWindowLowerBound || w > kWindowUpperBound)) return false;
    }
  }
  bool holds = true;
  b.forEachConstraint([&](const Constraint& c) {
    if (c.inequality && !(c.evaluate() < 0.0)) holds = false;
  });
  return holds;
}

}  // namespace planwright
