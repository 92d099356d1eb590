// What the floor plan shows of each unit, as data: its colour, what the
// hall display mode hides or adds, and its label. The drawing code asks
// these; keeping them apart from GL lets the tests read them directly.
#pragma once

#include <string>
#include <vector>

#include "model/building.h"

namespace planwright::gui {

constexpr int kHallDisplayModeCount = 7;  // modes 0..6

struct Colour {
  float red, green, blue;
};

bool operator==(const Colour& a, const Colour& b);

// The unit's colour: the boundary purple whatever its kind, then by kind.
Colour unitColour(const Unit& u, bool whiteBackground);
// White on black, black on white: labels and the accessway openings' inverse.
Colour labelColour(bool whiteBackground);
Colour backgroundColour(bool whiteBackground);

// What a hall display mode (0..6) does.
struct HallDisplayRule {
  bool connectionLines;  // accessways as grey lines between their two units
  bool paintOpenings;    // accessways painted in the background colour
  bool hidesBody[kLastUnitKind + 1];
  bool hidesLabel[kLastUnitKind + 1];
};

const HallDisplayRule& hallDisplayRule(int hallDisplayMode);

// The label text for a name mode (0 none, 1 name and index, 2 name only).
std::string unitLabel(const Unit& u, int nameMode);

// Per unit of b, whether a constraint that names it is violated.
std::vector<bool> unitsWithViolations(const Building& b);

// Whether `unit` moves with `other` in group mode: forced inside it, or
// failing that bound to overlap it.
bool isGrouped(Unit* unit, Unit* other);

}  // namespace planwright::gui
