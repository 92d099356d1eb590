#include "drawing/plan_palette.h"

#include "model/building.h"

namespace planwright::drawing {
namespace {

constexpr Rgb kBoundaryColour = {0.5, 0.2, 1.0};
constexpr Rgb kOtherKindColour = {0.5, 0.5, 0.5};

// The window's colours by kind on a white background; 0 is unused. An
// accessway is grey there (it is near black only on black).
constexpr Rgb kKindColours[kLastUnitKind + 1] = {
    kOtherKindColour, {0.5, 0.5, 0.0},  // Enclosure
    {0.2, 0.6, 0.6},                    // Plain
    {0.3, 0.3, 0.3},                    // Hall
    {0.5, 0.5, 0.5},                    // Accessway
    {0.0, 0.2, 1.0},                    // Bedroom
    {1.0, 0.0, 0.0},                    // Living
    {0.2, 1.0, 0.5},                    // Service
};

// How much of the window colour a fill keeps. Halls keep less: circulation
// reads as open floor, not as a dark block.
constexpr double kRoomTint = 0.32;
constexpr double kHallTint = 0.22;
constexpr double kBoundaryTint = 0.06;

Rgb mixedWithWhite(const Rgb& c, double share) {
  return {1.0 - share * (1.0 - c.red), 1.0 - share * (1.0 - c.green), 1.0 - share * (1.0 - c.blue)};
}

}  // namespace

Rgb windowColour(const Unit& u) {
  if (u.index == kBoundary) return kBoundaryColour;
  if (u.kind < kFirstUnitKind || u.kind > kLastUnitKind) return kOtherKindColour;
  return kKindColours[u.kind];
}

Rgb fillColour(const Unit& u) {
  if (u.index == kBoundary) return mixedWithWhite(kBoundaryColour, kBoundaryTint);
  return mixedWithWhite(windowColour(u), u.kind == Hall ? kHallTint : kRoomTint);
}

}  // namespace planwright::drawing
