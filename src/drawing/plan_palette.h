// The colours of a drawing. Rooms take the window's floor-plan colour of
// their kind (as on its white background), mixed with white so that names
// stay legible on them and the red of a violation stands out from them.
#pragma once

#include "model/unit.h"

namespace planwright::drawing {

struct Rgb {
  double red, green, blue;
};

// The window's colour for the unit: the boundary purple whatever its kind,
// then by kind.
Rgb windowColour(const Unit& u);
// A room's fill: its window colour mixed with white.
Rgb fillColour(const Unit& u);

constexpr Rgb kPaper = {1.0, 1.0, 1.0};
constexpr Rgb kWall = {0.16, 0.16, 0.18};           // room outlines
constexpr Rgb kEnclosureWall = {0.40, 0.40, 0.10};  // a group of rooms, outlined only
constexpr Rgb kBoundaryWall = {0.22, 0.10, 0.40};   // the building's outline
constexpr Rgb kViolated = {0.85, 0.05, 0.05};       // outline of a unit with a violated constraint
constexpr Rgb kGlass = {0.20, 0.55, 0.90};          // windows
constexpr Rgb kInk = {0.08, 0.08, 0.10};            // names and titles
constexpr Rgb kMutedInk = {0.30, 0.30, 0.33};       // areas and notes

}  // namespace planwright::drawing
