// The layout problems of the solver benchmark: floor plans generated with the
// model's own room, accessway and window operations (so every unit carries
// its default constraints), started from a random overlapping placement, and
// the shipped example design. Every design comes back ready for a solver:
// heating cost and wasted space active, the boundary fitted with the margin
// the program uses before optimizing.
#pragma once

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "model/building.h"

namespace planwright::bench {

// The start places every reference point within this fraction of the
// boundary's half side of its centre, so the rooms pile up on one another.
constexpr double kDefaultStartSpread = 0.2;

// What to generate. The same recipe always gives the same design.
struct LayoutRecipe {
  int rooms = 5;
  int accessways = 2;
  int windows = 1;
  unsigned seed = 1;
  double startSpread = kDefaultStartSpread;
  // Rooms as the editor's "Default Room" makes them (Plain units with room
  // defaults), the only rooms that perturbation moves, instead of the
  // rotation of bedroom, living room, kitchen, bath and dining room.
  bool editorRooms = false;
};

// The boundary margin the program applies before an optimization.
constexpr double kSolveBoundaryMargin = 10.0;

// A program's boundary starts with this multiple of its rooms' total minimum
// area: room enough for a feasible plan, though the fit before solving may
// grow it.
constexpr double kBoundaryAreaFactor = 2.0;

// Heating cost and wasted space active, the boundary fitted as the program
// fits it before optimizing.
void makeReadyToSolve(Building& b);

// Adds a room of a kind drawn from the random programs' mix (living rooms, a
// bedroom, service rooms and the editor's plain room); its index, or -1 when
// the building is full.
int addProgramRoom(Building& b, std::mt19937& random);

// The least area a room's constraints ask of it (0 when they ask none).
double minimumArea(const Building& b, const Unit* u);

// A program has about one window per this many rooms (at least one), the
// w-th on this side: South, West, North, East in turn.
constexpr int kRoomsPerWindow = 4;
Side programWindowSide(int w);

// A generated plan; aborts if a constraint table overflows (a recipe fault).
std::unique_ptr<Building> makeGeneratedLayout(const LayoutRecipe& recipe);

// examples/example, loaded into a start-up building; null if it cannot be read.
std::unique_ptr<Building> loadShippedExample();

// A random program of `rooms` rooms of the real kinds (living, bedroom,
// service and plain rooms, drawn from the seed), piled up near the centre as
// makeGeneratedLayout piles them, joined by accessways in a random tree (a
// new unit's defaults keep every pair of rooms, and every accessway and
// third room, apart), with about one window per four rooms. Null, with the reason in *fault, when
// the design does not fit the building's tables.
std::unique_ptr<Building> makeRandomProgram(int rooms, unsigned seed, std::string* fault);

// A recipe for a small random program, drawn from the seed: 3 to 12 of the
// editor's default rooms with about one accessway per three rooms and one
// window per four.
LayoutRecipe randomProgramRecipe(unsigned seed);

// Room counts given on a command line as a comma-separated list: "8,23,50".
std::vector<int> parseSizes(const char* text);

}  // namespace planwright::bench
