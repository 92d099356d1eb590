// What the floor plan shows of each unit, as data: its colour, what the
// floor-plan mode draws of its body, what the hall display mode hides or
// adds, and its label. The drawing code asks these; keeping them apart from
// GL lets the tests read them directly.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "gui/display_modes.h"
#include "model/building.h"

namespace planwright::gui {

struct Colour {
  float red, green, blue;
};

bool operator==(const Colour& a, const Colour& b);

// The unit's colour: the boundary purple whatever its kind, then by kind.
Colour unitColour(const Unit& u, bool whiteBackground);
// White on black, black on white: labels and the accessway openings' inverse.
Colour labelColour(bool whiteBackground);
Colour backgroundColour(bool whiteBackground);

// Black or white, whichever reads better on `behind` (the larger contrast
// ratio of relative luminances).
Colour labelColourOn(const Colour& behind);
// The contrast ratio of two colours, 1 to 21.
double contrastRatio(const Colour& a, const Colour& b);

// What a floor-plan mode draws of a body with a height; a body of no height
// is drawn as its outline whatever the mode.
struct FloorplanRule {
  bool floor;         // filled at the ground
  bool ceiling;       // filled at the wall height
  bool walls;         // the four sides, from the ground to the wall height
  bool raisedLabels;  // labels just over the wall height, not on the ground
  // Nothing filled: the body is its outline on the ground.
  bool outlineOnly() const { return !floor && !ceiling && !walls; }
};

const FloorplanRule& floorplanRule(FloorplanMode mode);

// What a hall display mode does.
struct HallDisplayRule {
  bool connectionLines;  // accessways as grey lines between their two units
  bool paintOpenings;    // accessways painted in the background colour
  bool hidesBody[kLastUnitKind + 1];
  bool hidesLabel[kLastUnitKind + 1];
};

const HallDisplayRule& hallDisplayRule(HallDisplayMode mode);

// What a name mode puts on a unit.
struct NameRule {
  bool labels;  // a label at all
  bool index;   // the unit's index after its name
};

const NameRule& nameRule(NameMode mode);

// The label text for a name mode: empty, the name and the index, or the name.
std::string unitLabel(const Unit& u, NameMode mode);

// Where a label would be drawn, in feet: centred on x, from its baseline y
// up by its height.
struct LabelBox {
  double x, y, width, height;
};

// How far down (feet, 0 or less) each label moves so that none overprints
// one before it: a line at a time, in order.
std::vector<double> labelOffsets(const std::vector<LabelBox>& labels);

// Per unit of b, whether a constraint that names it is violated.
std::vector<bool> unitsWithViolations(const Building& b);
// The pairs of different units (lower index first) that a violated
// constraint names, each once, in order.
std::vector<std::pair<int, int>> violatedPairs(const Building& b);

// Key V's outlines and pair lines: orange, a hue no kind's colour has (the
// living kind's red among them), so they tell from a red room's outline.
constexpr Colour kViolationColour = {1.0f, 0.35f, 0.0f};

// Whether `unit` moves with `other` in group mode: forced inside it, or
// failing that bound to overlap it.
bool isGrouped(Unit* unit, Unit* other);

}  // namespace planwright::gui
