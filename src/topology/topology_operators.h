// The genetic operators of BuildingGenome, registered with GAlib and called
// by it. All draws are GAlib's (GAFlipCoin, GARandomBit, GARandomInt and the
// uniform draws of a CoinSweep), so a seeded run repeats exactly.
#pragma once

#include <ga/GAGenome.h>

namespace planwright::topology {

class BuildingGenome;

constexpr int kInitialGridLimit = 10;           // initial coordinates lie in -10..10
constexpr float kMutationProbability = 0.005f;  // per bit and per coordinate
constexpr float kInheritProbability = 0.05f;    // per swap while inheriting
constexpr float kMixProbability = 0.25f;        // a child mixes both parents' bits

// Random positions in -10..10 and no connection bits.
void topologyInitializer(GAGenome& genome);
// Flips bits and steps coordinates by one, each with probability 0.005; GAlib's
// mutation probability is not used. Returns the number of changes.
int topologyMutator(GAGenome& genome, float ignoredProbability);
// 0 for identical genomes, up to 1: the mean of the differing fractions of bits
// and of coordinates.
float topologyComparator(const GAGenome& a, const GAGenome& b);
// Child 1 from the mother and child 2 from the father (either may be null),
// each with a one-in-four chance of a uniform mix of both parents' bits.
int topologyCrossover(const GAGenome& mother, const GAGenome& father, GAGenome* child1,
                      GAGenome* child2);

// The steps of the operators. Values always come from the parent, never from
// the child as changed so far. Each returns its count of changes.
int mutateConnections(BuildingGenome& g, float probability);
int mutatePositions(BuildingGenome& g, float probability);
int inheritPositions(const BuildingGenome& parent, BuildingGenome& child, float probability);
int inheritConnections(const BuildingGenome& parent, BuildingGenome& child, float probability);
int mixConnections(const BuildingGenome& mother, const BuildingGenome& father,
                   BuildingGenome& child);

}  // namespace planwright::topology
