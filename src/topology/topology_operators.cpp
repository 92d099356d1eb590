/*
 * Creates, changes, combines and compares genomes made of one grid position per room and a string
 * of connection bits. Mutation and crossover treat the two parts in separate steps, most of which
 * visit just the indices a CoinSweep yields until it returns a negative one. The steps leave the
 * genome's evaluated state alone; the operators calling them mark it. Reordering steps or draws
 * changes what a seed produces.
 */
#include "topology/topology_operators.h"

#include <ga/garandom.h>

#include "topology/building_genome.h"
#include "topology/coin_sweep.h"

namespace planwright::topology {

namespace {

BuildingGenome& asBuilding(GAGenome& g) {
  return static_cast<BuildingGenome&>(g);
}
const BuildingGenome& asBuilding(const GAGenome& g) {
  return static_cast<const BuildingGenome&>(g);
}

}  // namespace

void topologyInitializer(GAGenome& genome) {
  BuildingGenome& g = asBuilding(genome);
  for (int r = 0; r < g.roomCount(); ++r) {
    // Both bounds are included, and nothing keeps two rooms from drawing the same cell.
    g.setX(r, GARandomInt(-kInitialGridLimit, kInitialGridLimit));
    g.setY(r, GARandomInt(-kInitialGridLimit, kInitialGridLimit));
  }
  for (int i = 0; i < g.bitCount(); ++i) g.setBit(i, 0);
  g.markUnevaluated();
}

int mutateConnections(BuildingGenome& g, float probability) {
  int count = 0;
  CoinSweep bits(g.bitCount(), probability);
  for (int i = bits.next(); i >= 0; i = bits.next()) {
    g.setBit(i, 1 - g.bit(i));
    ++count;
  }
  return count;
}

// The y sweep ends before the x sweep starts. A room hit by both counts twice, and steps may lead
// outside the initial grid.
int mutatePositions(BuildingGenome& g, float probability) {
  int count = 0;
  CoinSweep ys(g.roomCount(), probability);
  for (int r = ys.next(); r >= 0; r = ys.next()) {
    g.setY(r, g.y(r) + (GARandomBit() ? 1 : -1));
    ++count;
  }
  CoinSweep xs(g.roomCount(), probability);
  for (int r = xs.next(); r >= 0; r = xs.next()) {
    g.setX(r, g.x(r) + (GARandomBit() ? 1 : -1));
    ++count;
  }
  return count;
}

int topologyMutator(GAGenome& genome, float) {
  BuildingGenome& g = asBuilding(genome);
  const int count = mutateConnections(g, g.program().bitMutationProbability) +
                    mutatePositions(g, kMutationProbability);
  // An unchanged genome keeps its score and is spared another evaluation.
  if (count != 0) g.markUnevaluated();
  return count;
}

int inheritPositions(const BuildingGenome& parent, BuildingGenome& child, float probability) {
  // At probability 0 even the copy is skipped, and the child keeps the positions it had.
  if (probability <= 0.0f) return 0;
  for (int r = 0; r < child.roomCount(); ++r) {
    child.setX(r, parent.x(r));
    child.setY(r, parent.y(r));
  }
  int count = 0;
  CoinSweep rooms(child.roomCount(), probability);
  for (int r = rooms.next(); r >= 0; r = rooms.next()) {
    // The partner may be r itself; nothing moves then, but the swap is still counted.
    const int s = GARandomInt(0, child.roomCount() - 1);
    child.setX(r, parent.x(s));
    child.setY(r, parent.y(s));
    // Reading the parent lets a later swap overwrite an earlier one: from A, B, C, swapping rooms
    // 0 and 1 and then 1 and 2 gives B, C, B, so positions can be lost or doubled.
    child.setX(s, parent.x(r));
    child.setY(s, parent.y(r));
    ++count;
  }
  return count;
}

// Works as inheritPositions does, so the child's number of set bits can differ from the parent's.
// Swaps of equal bits count too.
int inheritConnections(const BuildingGenome& parent, BuildingGenome& child, float probability) {
  if (probability <= 0.0f) return 0;
  child.copyBitsFrom(parent);
  int count = 0;
  CoinSweep bits(child.bitCount(), probability);
  for (int i = bits.next(); i >= 0; i = bits.next()) {
    const int j = GARandomInt(0, child.bitCount() - 1);
    child.setBit(i, parent.bit(j));
    child.setBit(j, parent.bit(i));
    ++count;
  }
  return count;
}

// Draws once per bit, from the last down, and returns the full bit count even where the parents
// agree.
int mixConnections(const BuildingGenome& mother, const BuildingGenome& father,
                   BuildingGenome& child) {
  for (int i = child.bitCount() - 1; i >= 0; --i) {
    child.setBit(i, GARandomBit() ? mother.bit(i) : father.bit(i));
  }
  return child.bitCount();
}

int topologyCrossover(const GAGenome& mother, const GAGenome& father, GAGenome* child1,
                      GAGenome* child2) {
  const BuildingGenome& mom = asBuilding(mother);
  const BuildingGenome& dad = asBuilding(father);
  // GAlib's statistics get the counts of the last step of each kind.
  int positionCount = 0;
  int mixCount = 0;
  int inheritCount = 0;
  // Positions come from the one parent even when the bits are mixed. If child 1 mixes 345 bits and
  // child 2 then makes 1 position swap and 17 bit swaps, the crossover returns 1 + 345 + 17 = 363.
  const auto fill = [&](const BuildingGenome& parent, BuildingGenome& child) {
    positionCount = inheritPositions(parent, child, kInheritProbability);
    if (GAFlipCoin(kMixProbability)) {
      mixCount = mixConnections(mom, dad, child);
    } else {
      inheritCount = inheritConnections(parent, child, parent.program().bitInheritProbability);
    }
    child.markUnevaluated();
  };
  if (child1 != nullptr) fill(mom, asBuilding(*child1));
  if (child2 != nullptr) fill(dad, asBuilding(*child2));
  return positionCount + mixCount + inheritCount;
}

float topologyComparator(const GAGenome& a, const GAGenome& b) {
  const BuildingGenome& ga = asBuilding(a);
  const BuildingGenome& gb = asBuilding(b);
  return 0.5f * (GA1DBinaryStringGenome::BitComparator(ga.connections(), gb.connections()) +
                 GA2DArrayGenome<int>::ElementComparator(ga.positions(), gb.positions()));
}

}  // namespace planwright::topology
