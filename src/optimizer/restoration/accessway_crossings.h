// Accessways that must cross. A chain of joined rooms from a room tied to
// the North wall to one tied to the South wall cuts the plan in two (the
// strip a tied room leaves at its wall is too narrow for anything to pass),
// so a chain from the West wall to the East wall that shares no room with it
// has to cross it somewhere. Rooms may not overlap, and an accessway keeps
// clear of every room but its own two; accessways may overlap each other,
// so the one way across is two accessways crossing in a hole between four
// rooms laid as a pinwheel (here the clockwise turn; the other is its
// mirror image), the n-s accessway across the w-e one:
//
//   +-----------+-----+
//   |     n     |     |
//   +-----+-----+  e  |
//   |     | hole|     |
//   |  w  +-----+-----+
//   |     |     s     |
//   +-----+-----------+
//
// The side repair would only find such a knot by chance; a global placement
// therefore fixes the sides of the four rooms' six pairs for each crossing
// that the joins and the walls' ties call for.
#pragma once

#include <vector>

#include "optimizer/restoration/layout_program.h"
#include "optimizer/restoration/separation_sides.h"

namespace planwright::restoration {

// Two chains of joined rooms that share no room: one from a room tied to
// the North wall to one tied to the South wall, the other from West to East,
// each as placed indexes in order (north first, west first).
struct CrossingNeed {
  std::vector<int> northSouth;
  std::vector<int> westEast;
};

// Every pair of such chains in p (between rooms tied to the walls of the
// same encloser).
std::vector<CrossingNeed> crossingNeeds(const LayoutProgram& p);

struct Pinwheels {
  LayoutProgram program;  // with the pinwheels' sides fixed
  int laid = 0;
  int unmet = 0;  // needs that no pinwheel meets
};

// p with the sides of pinwheels fixed so that the needs cross: for each need
// not yet met, the links of its chains that meet the most needs (the nearest
// of those at `boxes`), each link in one pinwheel at most, in the turn that
// costs least from `boxes`, or the other turn when `otherTurn`.
Pinwheels withPinwheels(const LayoutProgram& p, const std::vector<CrossingNeed>& needs,
                        const std::vector<Box>& boxes, bool otherTurn);

}  // namespace planwright::restoration
