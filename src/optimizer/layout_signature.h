// When two designs are the same layout: every pair of rooms (the boundary
// and accessways left out, which follow the rooms) lies the same way round,
// each pair's side being the one along which the two stand farthest apart
// (west, east, south or north of each other). Positions alone would not do:
// a room with slack (nothing in the objective pulls it) drifts a few feet
// between optima of one arrangement. The exploration saves an optimum only
// when its layout differs from every one saved before, as a scrambled start
// often falls back into an arrangement already found.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/building.h"

namespace planwright {

// One side code per pair of rooms, in the order (1, 2), (1, 3), ... (2, 3), ...
using LayoutSignature = std::vector<std::uint8_t>;

LayoutSignature layoutSignature(const Building& b);

// The layouts saved so far, each with the name it was saved under.
class DistinctLayouts {
 public:
  // The name of the saved layout that s repeats, or empty when it is new.
  std::string repeated(const LayoutSignature& s) const;
  void add(LayoutSignature s, std::string name);
  int count() const { return static_cast<int>(layouts_.size()); }

 private:
  struct Saved {
    LayoutSignature signature;
    std::string name;
  };
  std::vector<Saved> layouts_;
};

}  // namespace planwright
