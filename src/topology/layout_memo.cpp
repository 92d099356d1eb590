/*
 * Remembers layout scores under a byte string built from the topology, so equal keys mean equal
 * layouts to the lookup.
 */
#include "topology/layout_memo.h"

namespace planwright::topology {

std::string topologyKey(const BuildingGenome& g) {
  const int rooms = g.roomCount();
  std::string key;
  key.reserve(static_cast<std::size_t>(2 * rooms * 2 + (rooms + kWallCount) * rooms));
  for (int r = 0; r < rooms; ++r) {
    for (int v : {g.x(r), g.y(r)}) {
      // Two bytes per coordinate, low byte first; the fixed width makes separators unnecessary.
      key.push_back(static_cast<char>(v & 0xff));
      key.push_back(static_cast<char>((v >> 8) & 0xff));
    }
  }
  for (int a = -kWallCount; a < rooms; ++a) {
    for (int b = a + 1; b < rooms; ++b) {
      // Pairs of two walls are skipped.
      if (b >= 0) key.push_back(g.isConnected(a, b) != 0 ? '1' : '0');
    }
  }
  return key;
}

std::optional<double> LayoutMemo::find(const BuildingGenome& g) const {
  const auto it = scores_.find(topologyKey(g));
  if (it == scores_.end()) return std::nullopt;
  return it->second;
}

void LayoutMemo::add(const BuildingGenome& g, double score) {
  // emplace leaves an existing entry alone, so the first score stays.
  scores_.emplace(topologyKey(g), score);
}

}  // namespace planwright::topology
