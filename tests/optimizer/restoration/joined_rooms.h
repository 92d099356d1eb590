// Small programs for the restoration's topology tests: plain rooms piled
// near the centre, joined by accessways and tied to the boundary's walls by
// windows as a case lists them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/building_setup.h"

namespace planwright::testing {

struct Window {
  int room;  // 0 for Room 1
  int side;
};
struct Join {
  int a;
  int b;
};

// Rooms 1 to `rooms` (units 1 to rooms), then one accessway per join in
// the order given (units rooms + 1, ...).
inline std::unique_ptr<Building> makeJoinedRooms(int rooms, const std::vector<Window>& windows,
                                                 const std::vector<Join>& joins) {
  auto b = makeStartupBuilding();
  std::vector<Unit*> placed;
  for (int r = 0; r < rooms; ++r) {
    Unit* u = b->units[b->addRoom()].get();
    u->setName(("Room " + std::to_string(r + 1)).c_str());
    u->x = r;
    u->y = -r;
    placed.push_back(u);
  }
  for (const Join& j : joins) b->addAccessway(placed[j.a], placed[j.b]);
  b->placeAccessways();
  for (const Window& w : windows) placed[w.room]->addWindow(w.side);
  return b;
}

}  // namespace planwright::testing
