#include "gui/drawing_rules.h"

#include "drawing/plan_palette.h"
#include "model/building.h"

namespace planwright::gui {
namespace {

// Near black on a black background, where the white background's grey
// would stand out more than the rooms it joins.
constexpr Colour kAccesswayOnBlack = {0.1f, 0.1f, 0.1f};

//                                     -  Enc  Pla  Hal  Acc  Bed  Liv  Ser
constexpr HallDisplayRule kHallDisplayRules[kHallDisplayModeCount] = {
    {true, false, {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}},
    {true, false, {0, 0, 0, 0, 1, 0, 0, 0}, {0, 0, 0, 0, 1, 0, 0, 0}},
    {false, false, {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}},
    {false, true, {0, 0, 0, 1, 1, 0, 1, 0}, {0, 0, 0, 0, 1, 0, 0, 0}},
    {false, false, {0, 0, 0, 1, 1, 0, 0, 0}, {0, 1, 0, 1, 1, 0, 0, 0}},
    {false, false, {0, 0, 0, 1, 1, 0, 1, 0}, {0, 1, 0, 0, 1, 0, 0, 0}},
    {false, true, {0, 0, 0, 1, 1, 0, 0, 0}, {0, 1, 0, 0, 1, 0, 0, 0}},
};

}  // namespace

bool operator==(const Colour& a, const Colour& b) {
  return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

Colour unitColour(const Unit& u, bool whiteBackground) {
  if (u.index != kBoundary && u.kind == Accessway && !whiteBackground) return kAccesswayOnBlack;
  // One table of kind colours serves the window and the drawings.
  const drawing::Rgb c = drawing::windowColour(u);
  return {static_cast<float>(c.red), static_cast<float>(c.green), static_cast<float>(c.blue)};
}

Colour labelColour(bool whiteBackground) {
  return whiteBackground ? Colour{0, 0, 0} : Colour{1, 1, 1};
}

Colour backgroundColour(bool whiteBackground) {
  return whiteBackground ? Colour{1, 1, 1} : Colour{0, 0, 0};
}

const HallDisplayRule& hallDisplayRule(int hallDisplayMode) {
  if (hallDisplayMode < 0 || hallDisplayMode >= kHallDisplayModeCount) {
    return kHallDisplayRules[0];
  }
  return kHallDisplayRules[hallDisplayMode];
}

std::string unitLabel(const Unit& u, int nameMode) {
  if (nameMode <= 0) return "";
  std::string text = u.name;
  if (nameMode == 1) text += " " + std::to_string(u.index);
  return text;
}

bool isGrouped(Unit* unit, Unit* other) {
  const Building& b = *unit->building;
  return b.constraintType(kForceInsideType)->isAppliedToPair(unit, other) != 0 ||
         b.constraintType(kForceMinIntersectionType)->isAppliedToPair(unit, other) != 0;
}

std::vector<bool> unitsWithViolations(const Building& b) {
  std::vector<bool> violated(b.unitCount, false);
  b.forEachConstraint([&](const Constraint& c) {
    if (!b.isViolated(c)) return;
    for (const Unit* u : {c.unitA, c.unitB}) {
      if (u != nullptr && u->index >= 0 && u->index < b.unitCount) violated[u->index] = true;
    }
  });
  return violated;
}

}  // namespace planwright::gui
