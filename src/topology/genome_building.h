// Turning a topology into the units of a building, ready for the continuous
// optimizer: every room a point on a 20-foot grid, an accessway per room
// connection and a window (tied to the boundary's edge) per wall connection.
#pragma once

#include "model/building.h"

namespace planwright::topology {

class BuildingGenome;

constexpr double kGridStep = 20.0;  // feet per grid step

// Replaces every unit but the boundary. Unit r + 1 is room r of the genome's
// program (a design's room keeps its kind and size values); the accessways
// follow in pair order. The objectives and constraint types stay as they
// are. False when the building ran out of room for a unit or a constraint
// (the building is then incomplete): the example never comes near the
// limits, a program of many rooms with many connections can.
bool toBuilding(const BuildingGenome& g, Building& b);

}  // namespace planwright::topology
