#include "optimizer/restoration/side_repair.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "optimizer/restoration/difference_system.h"

namespace planwright::restoration {

namespace {

constexpr int kTabuTenure = 5;
constexpr unsigned kWalkOneIn = 4;  // rounds in which a random side flips
constexpr unsigned kWalkSeed = 97;
constexpr double kPricePerFlip = 1.0;  // feet added to a side's cost per earlier flip
// A room whose pairs have been flipped this often is moved out of its knot.
constexpr int kFlipsBeforeMove = 12;
constexpr double kMoveGap = 1.0;            // feet between a moved room and its neighbour
constexpr double kUnjoinedSpotPrice = 5.0;  // prefer spots beside rooms it is joined to

struct Flip {
  int pair = -1;
  int option = -1;
  double cost = 0.0;
};

class Repair {
 public:
  Repair(const LayoutProgram& p, const std::vector<Box>& boxes, std::vector<int>& sides)
      : p_(p),
        boxes_(boxes),
        sides_(sides),
        tabuUntil_(p.pairs.size(), -1),
        flips_(p.pairs.size(), 0),
        rectFlips_(boxes.size(), 0),
        pairsOfRect_(boxes.size()),
        random_(kWalkSeed) {
    for (int k = 0; k < static_cast<int>(p.pairs.size()); ++k) {
      pairsOfRect_[p.pairs[k].a].push_back(k);
      if (p.pairs[k].b != p.pairs[k].a) pairsOfRect_[p.pairs[k].b].push_back(k);
    }
  }

  // Flips one side of the cycle; false when the cycle has none (a conflict
  // of the design's own rows).
  bool breakCycle(const std::vector<DifferenceRow>& rows, const std::vector<int>& cycle, int round);
  void moveKnottedRoom(int& moves);
  void flip(const Flip& f, int round) {
    sides_[f.pair] = f.option;
    ++flips_[f.pair];
    tabuUntil_[f.pair] = round + kTabuTenure;
    ++rectFlips_[p_.pairs[f.pair].a];
    ++rectFlips_[p_.pairs[f.pair].b];
  }
  const std::vector<Box>& boxes() const { return boxes_; }

 private:
  double spotCost(int rect, const Box& spot);

  const LayoutProgram& p_;
  std::vector<Box> boxes_;
  std::vector<int>& sides_;
  std::vector<int> tabuUntil_;
  std::vector<int> flips_;
  std::vector<int> rectFlips_;
  // The pairs each rectangle belongs to, in pair order: a large design has
  // tens of thousands of pairs, and a room only a few hundred of them.
  std::vector<std::vector<int>> pairsOfRect_;
  std::minstd_rand random_;  // deterministic: the same design repairs the same way
};

bool Repair::breakCycle(const std::vector<DifferenceRow>& rows, const std::vector<int>& cycle,
                        int round) {
  std::vector<int> candidates;
  for (const int r : cycle) {
    const int pair = rows[r].pair;
    if (pair >= 0 && std::find(candidates.begin(), candidates.end(), pair) == candidates.end())
      candidates.push_back(pair);
  }
  if (candidates.empty()) return false;
  // Now and then a random side of the cycle flips instead of the cheapest,
  // as in WalkSAT: the cheapest choices alone can go round in a circle.
  const bool walk = random_() % kWalkOneIn == 0;
  const int walker = candidates[random_() % candidates.size()];
  Flip best;
  for (const bool allowTabu : {false, true}) {
    for (const int pair : candidates) {
      if (walk && pair != walker) continue;
      if (!allowTabu && round < tabuUntil_[pair]) continue;
      for (int option = 0; option < kSideOptions; ++option) {
        if (option == sides_[pair] || !sideAllowed(p_, p_.pairs[pair], option)) continue;
        const double cost =
            sideCost(p_, p_.pairs[pair], boxes_, option) + kPricePerFlip * flips_[pair];
        if (best.pair < 0 || cost < best.cost) best = Flip{pair, option, cost};
      }
    }
    if (best.pair >= 0) break;
  }
  if (best.pair < 0) return true;  // no other side allowed: a move will have to do
  flip(best, round);
  return true;
}

// How badly a room at `spot` would sit: the cheapest side of each of its
// pairs, how far it would stand out of its encloser, and how far from the
// walls its windows tie it to.
double Repair::spotCost(int rect, const Box& spot) {
  // The room is tried at the spot in place, and put back before returning.
  const Box now = boxes_[rect];
  boxes_[rect] = spot;
  double cost = 0.0;
  for (const int k : pairsOfRect_[rect]) {
    const SeparatedPair& pair = p_.pairs[k];
    double least = sideCost(p_, pair, boxes_, 0);
    for (int option = 1; option < kSideOptions; ++option)
      least = std::min(least, sideCost(p_, pair, boxes_, option));
    cost += least;
  }
  boxes_[rect] = now;
  for (size_t k = 0; k < boxes_.size(); ++k) {
    if (!p_.rects[k].encloses || k == static_cast<size_t>(rect)) continue;
    for (int axis = 0; axis < kAxes; ++axis) {
      cost += std::max(0.0, boxes_[k].lo[axis] - spot.lo[axis]) +
              std::max(0.0, spot.hi[axis] - boxes_[k].hi[axis]);
    }
  }
  for (const EdgeTie& t : p_.ties) {
    if (t.a != rect) continue;
    const Box& wall = boxes_[t.b];
    switch (t.side) {
      case North:
        cost += std::fabs(spot.hi[kAxisY] - wall.hi[kAxisY]);
        break;
      case South:
        cost += std::fabs(spot.lo[kAxisY] - wall.lo[kAxisY]);
        break;
      case East:
        cost += std::fabs(spot.hi[kAxisX] - wall.hi[kAxisX]);
        break;
      default:
        cost += std::fabs(spot.lo[kAxisX] - wall.lo[kAxisX]);
        break;
    }
  }
  return cost;
}

// Moves the room whose pairs flipped most to the least bad spot beside
// another room (never where it is: the point is to leave the knot).
void Repair::moveKnottedRoom(int& moves) {
  const auto most = std::max_element(rectFlips_.begin(), rectFlips_.end());
  if (*most < kFlipsBeforeMove) return;
  const int rect = static_cast<int>(most - rectFlips_.begin());
  std::fill(rectFlips_.begin(), rectFlips_.end(), 0);
  if (p_.rects[rect].encloses) return;
  const Box now = boxes_[rect];
  Box best = now;
  double bestCost = 0.0;
  bool found = false;
  for (const int k : pairsOfRect_[rect]) {
    const SeparatedPair& pair = p_.pairs[k];
    const bool joined = pair.accessway >= 0;
    const Box& beside = boxes_[pair.a == rect ? pair.b : pair.a];
    for (int option = 0; option < kSideOptions; ++option) {
      const int axis = sideAxis(option);
      const int across = 1 - axis;
      Box spot;
      const double size = now.size(axis);
      spot.lo[axis] =
          sideAFirst(option) ? beside.hi[axis] + kMoveGap : beside.lo[axis] - kMoveGap - size;
      spot.hi[axis] = spot.lo[axis] + size;
      const double half = now.size(across) / 2.0;
      spot.lo[across] = beside.centre(across) - half;
      spot.hi[across] = beside.centre(across) + half;
      const double cost = spotCost(rect, spot) + (joined ? 0.0 : kUnjoinedSpotPrice);
      if (!found || cost < bestCost) {
        best = spot;
        bestCost = cost;
        found = true;
      }
    }
  }
  boxes_[rect] = best;
  ++moves;
  for (const int k : pairsOfRect_[rect]) {
    const SeparatedPair& pair = p_.pairs[k];
    sides_[k] = cheapestSide(p_, pair, boxes_);
    tabuUntil_[k] = -1;
    flips_[k] = 0;
  }
}

std::vector<int> roomsOnCycle(const LayoutProgram& p, const std::vector<DifferenceRow>& rows,
                              const std::vector<int>& cycle) {
  std::vector<int> rooms;
  for (const int r : cycle) {
    for (const int rect : {rows[r].from / 2, rows[r].to / 2}) {
      if (p.rects[rect].encloses) continue;
      if (std::find(rooms.begin(), rooms.end(), rect) == rooms.end()) rooms.push_back(rect);
    }
  }
  return rooms;
}

}  // namespace

RepairResult repairSides(const LayoutProgram& p, const std::vector<DifferenceRow> fixedRows[],
                         const std::vector<Box>& boxes, std::vector<int>& sides, int maxRounds,
                         long long maxRowVisits, const std::function<bool()>& giveUp) {
  RepairResult result;
  const int variables = 2 * static_cast<int>(boxes.size());
  Repair repair(p, boxes, sides);
  for (int round = 0; round <= maxRounds && result.rowVisits <= maxRowVisits; ++round) {
    result.rounds = round;
    if (giveUp && giveUp()) {
      result.gaveUp = true;
      break;
    }
    for (int axis = 0; axis < kAxes; ++axis) result.rows[axis] = fixedRows[axis];
    for (int k = 0; k < static_cast<int>(p.pairs.size()); ++k) {
      addSideRows(p, k, sides[k], result.rows);
    }
    bool feasible = true;
    for (int axis = 0; axis < kAxes && feasible; ++axis) {
      const LongestPathResult paths =
          longestPaths(variables, result.rows[axis], edgesOf(repair.boxes(), axis));
      result.rowVisits += paths.rowVisits;
      if (paths.feasible) continue;
      feasible = false;
      result.lastCycleRects = roomsOnCycle(p, result.rows[axis], paths.cycleRows);
      if (!repair.breakCycle(result.rows[axis], paths.cycleRows, round)) {
        result.conflict = true;
        for (const int r : paths.cycleRows) {
          const int rect = result.rows[axis][r].to / 2;
          if (!p.rects[rect].encloses) {
            result.conflictRect = rect;
            break;
          }
        }
        result.boxes = repair.boxes();
        return result;
      }
    }
    if (feasible) {
      result.feasible = true;
      break;
    }
    repair.moveKnottedRoom(result.moves);
  }
  result.boxes = repair.boxes();
  return result;
}

}  // namespace planwright::restoration
