/*
 * Loads designs and places units for the drawing tests. A failed load or an unknown name is
 * recorded as a test failure, yet an object is still returned, so the calling test runs on.
 */
#include "drawing/plan_fixtures.h"

#include <gtest/gtest.h>

#include "model/building_setup.h"
#include "model/design_file.h"

namespace planwright::testing {

std::unique_ptr<Building> loadQuietly(const std::string& path) {
  auto b = makeStartupBuilding();
  ::testing::internal::CaptureStdout();
  const bool loaded = loadDesign(path.c_str(), *b).loaded();
  ::testing::internal::GetCapturedStdout();
  EXPECT_TRUE(loaded) << path;
  for (int k : {0, 1}) b->activateObjective(b->objectives[k].get());
  return b;
}

Unit& unitNamed(Building& b, const std::string& name) {
  for (int i = 0; i < b.unitCount; ++i) {
    if (name == b.units[i]->name) return *b.units[i];
  }
  ADD_FAILURE() << "no unit " << name;
  return *b.units[0];
}

void placeUnit(Unit& u, double west, double south, double east, double north) {
  // Zero west and south extents make x and y the south-west corner; edges 12 and 15 give an east
  // extent of 3.
  u.x = west;
  u.y = south;
  u.westExtent = 0;
  u.southExtent = 0;
  u.eastExtent = east - west;
  u.northExtent = north - south;
}

}  // namespace planwright::testing
