/*
 * Builds and copies the topology genome and answers questions about it: whether two nodes are
 * connected, and how far the rooms reach on the grid. Connection bits and room positions live in
 * two GAlib genomes that each BuildingGenome owns, while the program is only pointed to and
 * shared. Reads of a connection go through the program's rules before they reach a stored bit.
 */
#include "topology/building_genome.h"

#include <istream>
#include <ostream>

#include "topology/genome_picture.h"
#include "topology/topology_operators.h"

namespace planwright::topology {

namespace {

constexpr int kPositionsWidth = 2;  // element (0, r) is room r's x, (1, r) its y
// Start values outside any expected coordinate, so the first room replaces them; with no rooms the
// scans return them unchanged.
constexpr int kScanStartMax = -999999999;
constexpr int kScanStartMin = 999999999;

}  // namespace

// Uses the fixed layout of 23 rooms, not a program's own. Walls are negative, so a wall as the
// higher node means two walls. Nodes 3 and -4 give bit 3; rooms 2 and 0 give 92 + 1 = 93.
int connectionBitIndex(int a, int b) {
  const int lo = a < b ? a : b;
  const int hi = a < b ? b : a;
  if (lo == hi || isWall(hi)) return -1;
  if (isWall(lo)) return wallBitIndex(lo, hi);
  return roomBitIndex(lo, hi);
}

bool operator==(const TopologyCounters& a, const TopologyCounters& b) {
  return a.overlapCount == b.overlapCount && a.forcedViolationCount == b.forcedViolationCount &&
         a.exteriorViolationCount == b.exteriorViolationCount &&
         a.adjacencyViolationCount == b.adjacencyViolationCount &&
         a.pathViolationCount == b.pathViolationCount &&
         a.wallViolationCount == b.wallViolationCount && a.crossingCount == b.crossingCount;
}

BuildingGenome::BuildingGenome(Evaluator scoreFunction, void* sharedData,
                               const TopologyProgram& program)
    : GAGenome(topologyInitializer, topologyMutator, topologyComparator),
      program_(&program),
      connections_(std::make_unique<GA1DBinaryStringGenome>(
          static_cast<unsigned>(program.connectionBitCount()), scoreFunction, sharedData)),
      positions_(std::make_unique<GA2DArrayGenome<int>>(
          kPositionsWidth, static_cast<unsigned>(program.roomCount()), scoreFunction, sharedData)) {
  evaluator(scoreFunction);
  userData(sharedData);
  crossover(topologyCrossover);
  // Runs topologyInitializer on this genome, so it comes last, once both parts exist.
  initialize();
}

BuildingGenome::BuildingGenome(const BuildingGenome& other)
    : GAGenome(),
      program_(other.program_),
      connections_(std::make_unique<GA1DBinaryStringGenome>(*other.connections_)),
      positions_(std::make_unique<GA2DArrayGenome<int>>(*other.positions_)) {
  // Brings over the base state and counters; the parts must already exist, as copy() writes into
  // them.
  copy(other);
}

BuildingGenome::~BuildingGenome() = default;

// The clone method is ignored: contents are always copied, and the caller owns the result.
GAGenome* BuildingGenome::clone(CloneMethod) const {
  return new BuildingGenome(*this);
}

// Leaves program_ as it is, so both genomes should belong to the same program.
void BuildingGenome::copy(const GAGenome& other) {
  if (&other == this || !sameClass(other)) return;
  const auto& g = static_cast<const BuildingGenome&>(other);
  GAGenome::copy(g);
  connections_->copy(*g.connections_);
  positions_->copy(*g.positions_);
  counters = g.counters;
}

int BuildingGenome::read(std::istream& is) {
  const int connectionsFailed = connections_->read(is);
  const int positionsFailed = positions_->read(is);
  return (connectionsFailed != 0 || positionsFailed != 0 || is.fail()) ? 1 : 0;
}

int BuildingGenome::write(std::ostream& os) const {
  writeGenomePicture(*this, os);
  return os.fail() ? 1 : 0;
}

// Compares bits and positions only, not counters or score.
int BuildingGenome::equal(const GAGenome& other) const {
  if (!sameClass(other)) return 0;
  const auto& g = static_cast<const BuildingGenome&>(other);
  return connections_->equal(*g.connections_) && positions_->equal(*g.positions_);
}

int BuildingGenome::isConnected(int a, int b) const {
  const int lo = a < b ? a : b;
  const int hi = a < b ? b : a;
  if (lo == hi || isWall(hi)) return 0;
  // Tested before the bit, so a forced pair stays connected whatever setBit stored.
  if (program_->isForced(lo, hi)) return 1;
  if (!program_->readsBit(lo, hi)) return 0;
  return bit(isWall(lo) ? program_->wallBitIndex(lo, hi) : program_->roomBitIndex(lo, hi));
}

int BuildingGenome::maxGridX() const {
  int m = kScanStartMax;
  for (int r = 0; r < roomCount(); ++r) {
    if (x(r) > m) m = x(r);
  }
  return m;
}

int BuildingGenome::maxGridY() const {
  int m = kScanStartMax;
  for (int r = 0; r < roomCount(); ++r) {
    if (y(r) > m) m = y(r);
  }
  return m;
}

// Nothing is cached: each call scans the rooms anew, so an extreme read earlier may be stale after
// setX.
int BuildingGenome::minGridX() const {
  int m = kScanStartMin;
  for (int r = 0; r < roomCount(); ++r) {
    if (x(r) < m) m = x(r);
  }
  return m;
}

int BuildingGenome::minGridY() const {
  int m = kScanStartMin;
  for (int r = 0; r < roomCount(); ++r) {
    if (y(r) < m) m = y(r);
  }
  return m;
}

}  // namespace planwright::topology
