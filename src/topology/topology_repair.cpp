#include "topology/topology_repair.h"

#include "topology/compound_move.h"
#include "topology/topology_score.h"

namespace planwright::topology {

namespace {

struct Cell {
  int x, y;
};

// The move that was best so far, to be made again once the scan is over.
struct Move {
  enum class Kind { None, Flip, Place } kind = Kind::None;
  int bit = -1;  // Flip: the bit; Place: the wall bit to set, or -1
  int room = 0;
  Cell cell{0, 0};
  double score = 0.0;
};

bool occupied(const BuildingGenome& g, Cell c) {
  for (int r = 0; r < g.roomCount(); ++r) {
    if (g.x(r) == c.x && g.y(r) == c.y) return true;
  }
  return false;
}

void tryFlips(BuildingGenome& g, Move& best) {
  for (int i = 0; i < g.bitCount(); ++i) {
    const int old = g.bit(i);
    g.setBit(i, 1 - old);
    const double s = scoreTopology(g).score;
    g.setBit(i, old);
    if (s > best.score) best = {Move::Kind::Flip, i, 0, {0, 0}, s};
  }
}

// Room r on every free cell of the plan's grid and one step around it, and
// on the cells where it would be outermost, also tied to that wall.
void tryPlacements(BuildingGenome& g, Move& best) {
  const int minX = g.minGridX() - 1, maxX = g.maxGridX() + 1;
  const int minY = g.minGridY() - 1, maxY = g.maxGridY() + 1;
  for (int r = 0; r < g.roomCount(); ++r) {
    const Cell home{g.x(r), g.y(r)};
    for (int y = minY; y <= maxY; ++y) {
      for (int x = minX; x <= maxX; ++x) {
        const Cell c{x, y};
        if (occupied(g, c)) continue;
        g.setX(r, x);
        g.setY(r, y);
        const double s = scoreTopology(g).score;
        if (s > best.score) best = {Move::Kind::Place, -1, r, c, s};
        const int walls[] = {y >= g.maxGridY() ? kNorthWall : 0, y <= g.minGridY() ? kSouthWall : 0,
                             x >= g.maxGridX() ? kEastWall : 0, x <= g.minGridX() ? kWestWall : 0};
        for (int wall : walls) {
          if (wall == 0) continue;
          const int bit = g.program().wallBitIndex(wall, r);
          if (g.bit(bit) == 1) continue;
          g.setBit(bit, 1);
          const double t = scoreTopology(g).score;
          g.setBit(bit, 0);
          if (t > best.score) best = {Move::Kind::Place, bit, r, c, t};
        }
      }
    }
    g.setX(r, home.x);
    g.setY(r, home.y);
  }
}

void make(const Move& m, BuildingGenome& g) {
  if (m.kind == Move::Kind::Flip) {
    g.setBit(m.bit, 1 - g.bit(m.bit));
  } else if (m.kind == Move::Kind::Place) {
    g.setX(m.room, m.cell.x);
    g.setY(m.room, m.cell.y);
    if (m.bit >= 0) g.setBit(m.bit, 1);
  }
}

}  // namespace

RepairResult repairTopology(BuildingGenome& g, int maxMoves) {
  RepairResult result;
  result.before = result.after = scoreTopology(g).score;
  while (result.moves < maxMoves && result.after < 0.0) {
    Move best;
    best.score = result.after;
    tryFlips(g, best);
    tryPlacements(g, best);
    if (best.kind != Move::Kind::None) {
      make(best, g);
      result.after = best.score;
      ++result.moves;
      continue;
    }
    // Only when no single move helps, so that a repair the single moves
    // can make stays the same repair.
    const CompoundMove compound = bestCompoundMove(g, result.after);
    if (compound.room < 0) break;
    makeCompoundMove(compound, g);
    result.after = compound.score;
    ++result.moves;
    ++result.compoundMoves;
  }
  if (result.moves > 0) g.markUnevaluated();
  return result;
}

}  // namespace planwright::topology
