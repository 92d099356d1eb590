// The layouts a search has already made, by topology: the deme GA breeds
// many exact clones of a good topology, and each would be laid out again by
// the same optimizer from the same point rooms to the same end. The fitness
// looks a clone up here instead and takes the earlier layout's score.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>

#include "topology/building_genome.h"

namespace planwright::topology {

class LayoutMemo {
 public:
  // The laid-out score of g's topology, 0 for a layout that failed; none
  // when it was not laid out before.
  std::optional<double> find(const BuildingGenome& g) const;
  void add(const BuildingGenome& g, double score);
  int size() const { return static_cast<int>(scores_.size()); }
  void clear() { scores_.clear(); }

 private:
  std::unordered_map<std::string, double> scores_;
};

// What toBuilding reads of g: the rooms' grid positions and every node
// pair's connection. Genomes that differ only in bits it does not read make
// one building, and so share a key.
std::string topologyKey(const BuildingGenome& g);

}  // namespace planwright::topology
