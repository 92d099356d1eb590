// Descriptions of the constraint classes whose text is not the common
// "<A> ... <B>." form. The wording, spelling included, is what designers see
// in every report and list.
#include <cstdarg>
#include <cstdio>
#include <string>

#include "model/constraints/edge_sharing.h"
#include "model/constraints/intersection.h"
#include "model/constraints/natural_light.h"
#include "model/constraints/proportions.h"
#include "model/constraints/size_limits.h"
#include "model/constraints/window_fits.h"

namespace planwright {
namespace {

// printf-style text, checked against its arguments like printf.
__attribute__((format(printf, 1, 2))) std::string formatted(const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  std::va_list again;
  // The first vsnprintf uses up args, so the second pass needs its own copy, taken beforehand.
  va_copy(again, args);
  // With no buffer this only measures: it returns the length without the terminator, or a negative
  // number on an encoding error.
  const int size = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  // The extra character holds the terminator vsnprintf writes. A size of 5 allocates 6 and is cut
  // back to 5 below; a size of zero or less ends as an empty string.
  std::string text(size > 0 ? static_cast<std::size_t>(size) + 1 : 1, '\0');
  if (size > 0) std::vsnprintf(text.data(), text.size(), format, again);
  va_end(again);
  text.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
  return text;
}

}  // namespace

std::string IntersectByAtLeast::description() const {
  // The overlap is worked out from both units at each call, so the text follows a changed
  // minOverlap. %lf prints six decimals: 3 shows as 3.000000.
  return formatted("\n%s must intersect %s by at least %lf'.\n", unitA->name, unitB->name,
                   requiredOverlap());
}

std::string ShareSideEdge::description() const {
  static const char* const kSideNames[kSideCount] = {"North", "South", "East", "West"};
  // Undoes the kShareNorthEdge + side of the constructor, so the names must stay in the order of
  // the side numbers.
  return formatted("\n%s must share %s edge with %s.\n", unitA->name,
                   kSideNames[code - kShareNorthEdge], unitB->name);
}

std::string MinArea::description() const {
  // The bound comes from value at the time of the call, so a later change shows in the next text.
  return formatted("\n%s area must be > %lf sq. ft.\n", unitA->name, value);
}
std::string MinLength::description() const {
  return formatted("\n%s length must be > %lf'.\n", unitA->name, value);
}
std::string MinWidth::description() const {
  return formatted("\n%s width must be > %lf'.\n", unitA->name, value);
}
std::string MaxLength::description() const {
  return formatted("\n%s length must be < %lf'.\n", unitA->name, value);
}
std::string MaxWidth::description() const {
  return formatted("\n%s width must be < %lf'.\n", unitA->name, value);
}

std::string LengthToWidthRatio::description() const {
  // Unlike the size texts, this one gives no number; the least ratio stays in the object.
  return formatted("\n%s length to width ratio is invalid.\n", unitA->name);
}
std::string WidthToLengthRatio::description() const {
  return formatted("\n%s width to length ratio is invalid.\n", unitA->name);
}

std::string NorthWindowFits::description() const {
  // North and south windows are held against the length, east and west ones against the width.
  return formatted("\n%s north window length must be < room length.\n", unitA->name);
}
std::string SouthWindowFits::description() const {
  return formatted("\n%s south window length must be < room length.\n", unitA->name);
}
std::string EastWindowFits::description() const {
  return formatted("\n%s east window length must be < room widt.\n", unitA->name);
}
std::string WestWindowFits::description() const {
  return formatted("\n%s west window length must be < room width.\n", unitA->name);
}

std::string MinNaturalLight::description() const {
  return formatted("\n%s must receive > %lf lumens of natrual lighting per year.\n", unitA->name,
                   value);
}

}  // namespace planwright
