/*
 * Boils a building down to one side code per pair of rooms, and looks such a signature up by exact
 * equality among the stored ones. Since add does not check for duplicates, a caller wanting
 * distinct entries asks repeated first.
 */
#include "optimizer/layout_signature.h"

#include <utility>

namespace planwright {

namespace {

// Which way round a and b lie: the side of b on which a stands farthest out
// (0 west, 1 east, 2 south, 3 north).
std::uint8_t sideOf(const Unit& a, const Unit& b) {
  // A gap is negative where the two overlap along that direction, so overlapping rooms still get a
  // side: gaps of -2, -9, 3 and -12 give 2.
  const double gaps[] = {b.westEdge() - a.eastEdge(), a.westEdge() - b.eastEdge(),
                         b.southEdge() - a.northEdge(), a.southEdge() - b.northEdge()};
  std::uint8_t side = 0;
  for (std::uint8_t k = 1; k < 4; ++k) {
    // Strictly greater, so equal gaps keep the lower code.
    if (gaps[k] > gaps[side]) side = k;
  }
  return side;
}

}  // namespace

LayoutSignature layoutSignature(const Building& b) {
  std::vector<const Unit*> rooms;
  for (int i = 1; i < b.unitCount; ++i) {
    if (b.units[i]->kind != Accessway) rooms.push_back(b.units[i].get());
  }
  LayoutSignature s;
  s.reserve(rooms.size() * (rooms.size() - (rooms.empty() ? 0 : 1)) / 2);
  for (size_t i = 0; i < rooms.size(); ++i) {
    for (size_t j = i + 1; j < rooms.size(); ++j) s.push_back(sideOf(*rooms[i], *rooms[j]));
  }
  return s;
}

std::string DistinctLayouts::repeated(const LayoutSignature& s) const {
  for (const Saved& saved : layouts_) {
    if (saved.signature == s) return saved.name;
  }
  return {};
}

void DistinctLayouts::add(LayoutSignature s, std::string name) {
  layouts_.push_back(Saved{std::move(s), std::move(name)});
}

}  // namespace planwright
