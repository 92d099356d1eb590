// Writes the shipped example design: a small home of a living room, a
// kitchen, two bedrooms and a bath around a hall, joined by accessways, with
// windows tied to the outside walls. Built with the model's own operations so
// the file always matches what the program itself would save.
//
//   planwright-make-example OUTPUT
#include <cstdio>

#include "model/building_setup.h"
#include "model/design_file.h"

namespace {

using planwright::Building;
using planwright::Unit;

// Places u with its edges at the given coordinates (feet).
void place(Unit& u, double west, double east, double south, double north) {
  u.x = (west + east) / 2.0;
  u.y = (south + north) / 2.0;
  u.westExtent = u.eastExtent = (east - west) / 2.0;
  u.southExtent = u.northExtent = (north - south) / 2.0;
}

Unit& room(Building& b, int index, const char* name, double west, double east, double south,
           double north) {
  Unit& u = *b.units[index];
  u.setName(name);
  place(u, west, east, south, north);
  return u;
}

void window(Unit& u, int side, double length) {
  u.addWindow(side);
  u.setWindowLength(side, length);
}

bool buildExample(Building& b) {
  Unit& site = *b.boundary();
  site.setName("Site");
  place(site, -23, 23, -18, 18);

  // Rooms first: an accessway must exist after both of its ends, or the
  // room forced inside later would be kept apart from its own accessway.
  const int living = b.addLivingRoom();
  const int kitchen = b.addKitchen();
  const int bedroom1 = b.addBedroom();
  const int bath = b.addBathroom();
  const int bedroom2 = b.addBedroom();
  const int hall = b.addHall();
  if (living < 0 || kitchen < 0 || bedroom1 < 0 || bath < 0 || bedroom2 < 0 || hall < 0) {
    return false;
  }
  Unit& livingRoom = room(b, living, "Living Room", -22.5, 2, -17.5, -2.5);
  Unit& kitchenRoom = room(b, kitchen, "Kitchen", 2.5, 22.5, -17.5, -2.5);
  Unit& bedroomOne = room(b, bedroom1, "Bedroom 1", -22.5, -7, 2.5, 17.5);
  Unit& bathroom = room(b, bath, "Bath", -6.5, 1.5, 2.5, 17.5);
  Unit& bedroomTwo = room(b, bedroom2, "Bedroom 2", 2, 22.5, 2.5, 17.5);
  Unit& hallway = room(b, hall, "Hall", -16, 16, -2, 2);

  struct Link {
    Unit* from;
    Unit* to;
    double west, east, south, north;
  };
  const Link links[] = {
      {&hallway, &livingRoom, -10, -6, -4.5, -0.5},  {&hallway, &kitchenRoom, 8, 12, -4.5, -0.5},
      {&hallway, &bedroomOne, -14, -10, 0.5, 4.5},   {&hallway, &bathroom, -4.5, -0.5, 0.5, 4.5},
      {&hallway, &bedroomTwo, 8, 12, 0.5, 4.5},      {&livingRoom, &kitchenRoom, 0, 4.5, -12, -8},
  };
  for (const Link& link : links) {
    const int a = b.addAccessway(link.from, link.to);
    if (a < 0) return false;
    place(*b.units[a], link.west, link.east, link.south, link.north);
  }

  window(livingRoom, planwright::South, 10);
  window(livingRoom, planwright::West, 8);
  window(kitchenRoom, planwright::South, 6);
  window(kitchenRoom, planwright::East, 5);
  window(bedroomOne, planwright::North, 6);
  window(bedroomOne, planwright::West, 5);
  window(bathroom, planwright::North, 3);
  window(bedroomTwo, planwright::North, 8);
  window(bedroomTwo, planwright::East, 5);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: planwright-make-example OUTPUT\n");
    return 2;
  }
  auto building = planwright::makeStartupBuilding();
  if (!buildExample(*building)) {
    std::fprintf(stderr, "planwright-make-example: the example does not fit a building\n");
    return 1;
  }
  if (!planwright::saveDesign(argv[1], *building)) {
    std::fprintf(stderr, "planwright-make-example: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
