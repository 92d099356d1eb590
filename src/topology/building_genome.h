// The genome of one topology: which nodes are connected (345 bits, the upper
// triangle of the connection matrix over walls and rooms) and where each room
// lies on an integer grid. It is a GAlib genome made of two GAlib parts, with
// the operators of topology_operators.h.
#pragma once

#include <memory>

#include <ga/GA1DBinStrGenome.h>
#include <ga/GA2DArrayGenome.h>
#include <ga/GAGenome.h>

#include "topology/topology_program.h"
#include "topology/topology_rooms.h"

namespace planwright::topology {

// The example's bit layout (the program's own in topology_program.h).
// Wall rows (23 bits each), then for each room r a row of 22 - r bits.
constexpr int kWallBitCount = kWallCount * kRoomCount;                                  // 92
constexpr int kConnectionBitCount = kWallBitCount + kRoomCount * (kRoomCount - 1) / 2;  // 345
constexpr int kBuildingGenomeClassId = 201;  // GAlib leaves ids from 200 on to its users

// First bit of room i's row: 92 + the sum over k < i of (22 - k).
constexpr int roomRowStart(int i) {
  return kWallBitCount + i * (kRoomCount - 1) - i * (i - 1) / 2;
}
// The bit of wall w (-4..-1) and room r.
constexpr int wallBitIndex(int w, int r) {
  return (w + kWallCount) * kRoomCount + r;
}
// The bit of rooms i < j.
constexpr int roomBitIndex(int i, int j) {
  return roomRowStart(i) + (j - i - 1);
}

// The bit that holds the connection of nodes a and b (either order), or -1 when
// no bit does: a node with itself, or two walls.
int connectionBitIndex(int a, int b);

// Faults of one evaluation, written by the fitness and reported for the best
// genome of a run.
struct TopologyCounters {
  int overlapCount = 0;             // pairs of rooms on one grid point
  int forcedViolationCount = 0;     // forced connections absent (cannot happen)
  int exteriorViolationCount = 0;   // rooms that need an outside wall and lack one
  int adjacencyViolationCount = 0;  // reported, never raised
  int pathViolationCount = 0;       // path requirements not met
  int wallViolationCount = 0;       // wall connections of rooms off that side
  int crossingCount = 0;            // pairs of connection lines that cross
};

bool operator==(const TopologyCounters& a, const TopologyCounters& b);

class BuildingGenome : public GAGenome {
 public:
  GADefineIdentity("BuildingGenome", kBuildingGenomeClassId);

  // A randomly initialized genome of the program's rooms: positions in
  // -10..10, no connection bits. The user data is shared by all clones; the
  // fitness reads its search state through it (topology_fitness.h). The
  // program must outlive the genome and its clones.
  BuildingGenome(Evaluator scoreFunction, void* sharedData,
                 const TopologyProgram& program = builtInProgram());
  BuildingGenome(const BuildingGenome& other);
  BuildingGenome& operator=(const BuildingGenome& other) {
    copy(other);
    return *this;
  }
  BuildingGenome& operator=(const GAGenome& other) {
    copy(other);
    return *this;
  }
  ~BuildingGenome() override;

  GAGenome* clone(CloneMethod flag = CONTENTS) const override;
  // Nothing for itself or a genome of another class; else the base state, both
  // parts and the counters, so a kept copy still carries its own counts.
  void copy(const GAGenome& other) override;
  // Reads both parts with GAlib's stream reading. GAlib cannot read the
  // positions part, so this always ends in 1 (failure): genomes are not read
  // back anywhere.
  int read(std::istream& is) override;
  // The text picture (genome_picture.h); 1 when the stream has failed.
  int write(std::ostream& os) const override;
  int equal(const GAGenome& other) const override;

  // 1 when nodes a and b (-4..rooms - 1, either order) are connected, else
  // 0. The hall's links (the Entryway's to the four living rooms) are forced;
  // rooms of different groups (apartments) are never connected; everything
  // else is its bit.
  int isConnected(int a, int b) const;

  int bit(int index) const { return connections_->gene(static_cast<unsigned>(index)); }
  void setBit(int index, int value) { connections_->gene(static_cast<unsigned>(index), value); }
  int x(int room) const { return positions_->gene(0, static_cast<unsigned>(room)); }
  int y(int room) const { return positions_->gene(1, static_cast<unsigned>(room)); }
  void setX(int room, int value) { positions_->gene(0, static_cast<unsigned>(room), value); }
  void setY(int room, int value) { positions_->gene(1, static_cast<unsigned>(room), value); }

  // All bits from another genome at once (the operators' inheritance).
  void copyBitsFrom(const BuildingGenome& other) {
    connections_->copy(*other.connections_, 0, 0, static_cast<unsigned>(bitCount()));
  }

  const TopologyProgram& program() const { return *program_; }
  int roomCount() const { return program_->roomCount(); }
  int bitCount() const { return program_->connectionBitCount(); }

  // Extremes of the rooms' grid coordinates.
  int maxGridX() const;
  int maxGridY() const;
  int minGridX() const;
  int minGridY() const;

  const GA1DBinaryStringGenome& connections() const { return *connections_; }
  const GA2DArrayGenome<int>& positions() const { return *positions_; }

  // The operators change the parts directly, so they say when the score is stale.
  void markUnevaluated() { _evaluated = gaFalse; }
  bool isEvaluated() const { return _evaluated == gaTrue; }

  TopologyCounters counters;

 private:
  const TopologyProgram* program_;
  std::unique_ptr<GA1DBinaryStringGenome> connections_;
  std::unique_ptr<GA2DArrayGenome<int>> positions_;
};

}  // namespace planwright::topology
