// Designs the drawing tests draw: the shipped example loaded as the batch
// tool loads it, and small plans built unit by unit at exact edges.
#pragma once

#include <memory>
#include <string>

#include "model/building.h"

namespace planwright::testing {

// The design at path with heating and wasted space active, as the batch
// tool's default; the loader's messages are kept off the test's output.
std::unique_ptr<Building> loadQuietly(const std::string& path);

Unit& unitNamed(Building& b, const std::string& name);

// Sets the unit's rectangle to exactly these edges, in feet.
void placeUnit(Unit& u, double west, double south, double east, double north);

}  // namespace planwright::testing
