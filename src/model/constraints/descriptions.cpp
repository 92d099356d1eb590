// Descriptions of the constraint classes whose text is not the common
// "<A> ... <B>." form. The wording, spelling included, is what designers see
// in every report and list.
#include <cstdio>

#include "model/constraints/edge_sharing.h"
#include "model/constraints/intersection.h"
#include "model/constraints/natural_light.h"
#include "model/constraints/proportions.h"
#include "model/constraints/size_limits.h"
#include "model/constraints/window_fits.h"

namespace planwright {

void IntersectByAtLeast::print() const {
  std::printf("\n%s must intersect %s by at least %lf'.\n", unitA->name, unitB->name,
              requiredOverlap());
}

void ShareSideEdge::print() const {
  static const char* const kSideNames[kSideCount] = {"North", "South", "East", "West"};
  std::printf("\n%s must share %s edge with %s.\n", unitA->name, kSideNames[code - kShareNorthEdge],
              unitB->name);
}

void MinArea::print() const {
  std::printf("\n%s area must be > %lf sq. ft.\n", unitA->name, value);
}
void MinLength::print() const {
  std::printf("\n%s length must be > %lf'.\n", unitA->name, value);
}
void MinWidth::print() const {
  std::printf("\n%s width must be > %lf'.\n", unitA->name, value);
}
void MaxLength::print() const {
  std::printf("\n%s length must be < %lf'.\n", unitA->name, value);
}
void MaxWidth::print() const {
  std::printf("\n%s width must be < %lf'.\n", unitA->name, value);
}

void LengthToWidthRatio::print() const {
  std::printf("\n%s length to width ratio is invalid.\n", unitA->name);
}
void WidthToLengthRatio::print() const {
  std::printf("\n%s width to length ratio is invalid.\n", unitA->name);
}

void NorthWindowFits::print() const {
  std::printf("\n%s north window length must be < room length.\n", unitA->name);
}
void SouthWindowFits::print() const {
  std::printf("\n%s south window length must be < room length.\n", unitA->name);
}
void EastWindowFits::print() const {
  std::printf("\n%s east window length must be < room widt.\n", unitA->name);
}
void WestWindowFits::print() const {
  std::printf("\n%s west window length must be < room width.\n", unitA->name);
}

void MinNaturalLight::print() const {
  std::printf("\n%s must receive > %lf lumens of natrual lighting per year.\n", unitA->name, value);
}

}  // namespace planwright
