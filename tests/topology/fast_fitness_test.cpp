// The fast first stage of the fitness against the straightforward one: the
// same score and the same counters on random, mutated and crossed genomes.
#include <gtest/gtest.h>

#include "reference_fitness.h"
#include "topology/topology_operators.h"
#include "topology/topology_score.h"
#include "topology_fixtures.h"

namespace planwright::topology {
namespace {

// Random bits at the given density; coordinates squeezed into -spread..spread
// so that small grids give overlaps, shared ends and collinear lines.
void randomize(BuildingGenome& g, float density, int spread) {
  for (int i = 0; i < kConnectionBitCount; ++i) g.setBit(i, GAFlipCoin(density) ? 1 : 0);
  for (int r = 0; r < kRoomCount; ++r) {
    g.setX(r, GARandomInt(-spread, spread));
    g.setY(r, GARandomInt(-spread, spread));
  }
}

void expectSameScore(const BuildingGenome& g, const char* kind, int k) {
  const TopologyScore fast = scoreTopology(g);
  const TopologyScore reference = testing::referenceScore(g);
  ASSERT_EQ(fast.score, reference.score) << kind << " genome " << k;
  ASSERT_EQ(fast.counters, reference.counters) << kind << " genome " << k;
}

const float kDensities[] = {0.0f, 0.02f, 0.1f, 0.3f, 0.7f};
const int kSpreads[] = {1, 2, 4, 10};

TEST(FastFitnessTest, AgreesWithTheReferenceOnRandomGenomes) {
  GAResetRNG(101);
  BuildingGenome g(nullptr, nullptr);
  int k = 0;
  for (int round = 0; round < 100; ++round) {
    for (float density : kDensities) {
      for (int spread : kSpreads) {
        randomize(g, density, spread);
        expectSameScore(g, "random", k++);
      }
    }
  }
}

TEST(FastFitnessTest, AgreesWithTheReferenceOnMutatedGenomes) {
  GAResetRNG(102);
  int k = 0;
  for (int start = 0; start < 20; ++start) {
    BuildingGenome g =
        start % 2 == 0 ? testing::feasibleGenome() : BuildingGenome(nullptr, nullptr);
    if (start % 4 == 1) randomize(g, 0.1f, 3);
    for (int step = 0; step < 60; ++step) {
      for (int m = 0; m < 5; ++m) topologyMutator(g, 0.0f);
      expectSameScore(g, "mutated", k++);
    }
  }
}

TEST(FastFitnessTest, AgreesWithTheReferenceOnCrossedGenomes) {
  GAResetRNG(103);
  BuildingGenome mother(nullptr, nullptr);
  BuildingGenome father(nullptr, nullptr);
  BuildingGenome child1(nullptr, nullptr);
  BuildingGenome child2(nullptr, nullptr);
  int k = 0;
  for (int round = 0; round < 400; ++round) {
    randomize(mother, kDensities[round % 5], kSpreads[round % 4]);
    randomize(father, kDensities[(round + 2) % 5], kSpreads[(round + 1) % 4]);
    topologyCrossover(mother, father, &child1, &child2);
    expectSameScore(child1, "crossed", k++);
    expectSameScore(child2, "crossed", k++);
  }
}

}  // namespace
}  // namespace planwright::topology
