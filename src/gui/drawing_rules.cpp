#include "gui/drawing_rules.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>

#include "drawing/plan_palette.h"
#include "model/building.h"

namespace planwright::gui {
namespace {

// Near black on a black background, where the white background's grey
// would stand out more than the rooms it joins.
constexpr Colour kAccesswayOnBlack = {0.1f, 0.1f, 0.1f};

// By FloorplanMode, in its order. Labels rise with the walls, or the walls
// would hide them.
constexpr FloorplanRule kFloorplanRules[] = {
    // floor ceiling walls  raised labels
    {false, false, false, false},  // outlines
    {true, false, false, false},   // floors
    {false, false, true, true},    // walls
    {true, false, true, true},     // floors and walls
    {true, true, true, true},      // boxes
};
static_assert(std::size(kFloorplanRules) == kFloorplanModeCount);

// By HallDisplayMode, in its order.
//                                     -  Enc  Pla  Hal  Acc  Bed  Liv  Ser
constexpr HallDisplayRule kHallDisplayRules[] = {
    {true, false, {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}},
    {true, false, {0, 0, 0, 0, 1, 0, 0, 0}, {0, 0, 0, 0, 1, 0, 0, 0}},
    {false, false, {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}},
    {false, true, {0, 0, 0, 1, 1, 0, 1, 0}, {0, 0, 0, 0, 1, 0, 0, 0}},
    {false, false, {0, 0, 0, 1, 1, 0, 0, 0}, {0, 1, 0, 1, 1, 0, 0, 0}},
    {false, false, {0, 0, 0, 1, 1, 0, 1, 0}, {0, 1, 0, 0, 1, 0, 0, 0}},
    {false, true, {0, 0, 0, 1, 1, 0, 0, 0}, {0, 1, 0, 0, 1, 0, 0, 0}},
};
static_assert(std::size(kHallDisplayRules) == kHallDisplayModeCount);

// By NameMode, in its order.
constexpr NameRule kNameRules[] = {
    {false, false},  // none
    {true, true},    // name and index
    {true, false},   // name only
};
static_assert(std::size(kNameRules) == kNameModeCount);

// The mode's row of a table; a value outside the enum (a bad cast) gets the
// first row.
template <typename Rule, std::size_t Count, typename Mode>
const Rule& ruleOf(const Rule (&rules)[Count], Mode mode) {
  const auto i = static_cast<std::size_t>(mode);
  return i < Count ? rules[i] : rules[0];
}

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

const FloorplanRule& floorplanRule(FloorplanMode mode) {
  return ruleOf(kFloorplanRules, mode);
}

const HallDisplayRule& hallDisplayRule(HallDisplayMode mode) {
  return ruleOf(kHallDisplayRules, mode);
}

const NameRule& nameRule(NameMode mode) {
  return ruleOf(kNameRules, mode);
}

std::string unitLabel(const Unit& u, NameMode mode) {
  const NameRule& rule = nameRule(mode);
  if (!rule.labels) return "";
  std::string text = u.name;
  if (rule.index) text += " " + std::to_string(u.index);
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

namespace planwright::gui {

std::vector<std::pair<int, int>> violatedPairs(const Building& b) {
  std::vector<std::pair<int, int>> pairs;
  b.forEachConstraint([&](const Constraint& c) {
    if (c.unitA == nullptr || c.unitB == nullptr || c.unitA == c.unitB || !b.isViolated(c)) return;
    const std::pair<int, int> pair = std::minmax(c.unitA->index, c.unitB->index);
    pairs.push_back(pair);
  });
  std::sort(pairs.begin(), pairs.end());
  pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
  return pairs;
}

}  // namespace planwright::gui

namespace planwright::gui {
namespace {

// Relative luminance of an sRGB colour.
double luminance(const Colour& c) {
  const auto linear = [](float v) {
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(c.red) + 0.7152 * linear(c.green) + 0.0722 * linear(c.blue);
}

bool overlaps(const LabelBox& a, double aShift, const LabelBox& b, double bShift) {
  return std::fabs(a.x - b.x) * 2 < a.width + b.width && a.y + aShift < b.y + bShift + b.height &&
         b.y + bShift < a.y + aShift + a.height;
}

// Enough lines for every unit of a building to find a free one.
constexpr int kMostLinesDown = 200;

}  // namespace

double contrastRatio(const Colour& a, const Colour& b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Colour labelColourOn(const Colour& behind) {
  const Colour black{0, 0, 0}, white{1, 1, 1};
  return contrastRatio(black, behind) >= contrastRatio(white, behind) ? black : white;
}

std::vector<double> labelOffsets(const std::vector<LabelBox>& labels) {
  std::vector<double> offsets(labels.size(), 0.0);
  for (std::size_t i = 0; i < labels.size(); ++i) {
    for (int line = 0; line < kMostLinesDown; ++line) {
      bool clear = true;
      for (std::size_t j = 0; j < i && clear; ++j) {
        clear = !overlaps(labels[i], offsets[i], labels[j], offsets[j]);
      }
      if (clear) break;
      offsets[i] -= labels[i].height;
    }
  }
  return offsets;
}

}  // namespace planwright::gui
