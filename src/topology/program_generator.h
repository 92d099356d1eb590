// Programs made up for tests and benchmarks: a hall and rooms of the usual
// kinds, joined by an accessway tree, some living rooms with a window, drawn
// side by side in rows inside the boundary as a designer's first sketch.
#pragma once

#include <memory>

#include "model/building.h"

namespace planwright::topology {

// A start-up building holding `rooms` rooms (1 .. 60), the same for the same
// seed. Room 1 is the hall; room k > 1 has an accessway to an earlier room.
std::unique_ptr<Building> generateProgram(int rooms, unsigned seed);

}  // namespace planwright::topology
