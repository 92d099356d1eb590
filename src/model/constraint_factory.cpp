/*
 * Turns a constraint code into an object of the matching class, and answers from the same switch
 * which table that code belongs to. constraintTableOf builds a throwaway constraint through
 * makeConstraint and reads its flags, so a class added to the switch is known to both functions at
 * once. Nothing is filed here: the caller owns the result and passes it to the building.
 */
#include "model/constraint_factory.h"

#include "model/constraints/edge_sharing.h"
#include "model/constraints/inside.h"
#include "model/constraints/intersection.h"
#include "model/constraints/not_intersect.h"
#include "model/constraints/size_limits.h"
#include "model/constraints/window_fits.h"

namespace planwright {

// The size and window classes concern one unit and are given only a, so b is ignored for codes 15
// to 19 and 22 to 25.
std::unique_ptr<Constraint> makeConstraint(int code, Unit* a, Unit* b, double v) {
  switch (code) {
    case kNotIntersect:
      // The clearance is the constant 0.5 whatever v holds, here and for codes 6 to 9; a different
      // value has to be set on the constraint afterwards.
      return std::make_unique<NotIntersect>(a, b, kClearance);
    case kIntersectWestEdge:
      return std::make_unique<IntersectWestEdge>(a, b);
    case kIntersectSouthEdge:
      return std::make_unique<IntersectSouthEdge>(a, b);
    case kIntersectEastEdge:
      return std::make_unique<IntersectEastEdge>(a, b);
    case kIntersectNorthEdge:
      return std::make_unique<IntersectNorthEdge>(a, b);
    case kIntersectByAtLeast:
      return std::make_unique<IntersectByAtLeast>(a, b);
    case kInsideWestEdge:
      return std::make_unique<InsideWestEdge>(a, b, kClearance);
    case kInsideSouthEdge:
      return std::make_unique<InsideSouthEdge>(a, b, kClearance);
    case kInsideEastEdge:
      return std::make_unique<InsideEastEdge>(a, b, kClearance);
    case kInsideNorthEdge:
      return std::make_unique<InsideNorthEdge>(a, b, kClearance);
    case kShareValidEdge:
      return std::make_unique<ShareValidEdge>(a, b);
    case kShareNorthEdge:
      return std::make_unique<ShareNorthEdge>(a, b);
    case kShareSouthEdge:
      return std::make_unique<ShareSouthEdge>(a, b);
    case kShareEastEdge:
      return std::make_unique<ShareEastEdge>(a, b);
    case kShareWestEdge:
      return std::make_unique<ShareWestEdge>(a, b);
    case kMinArea:
      return std::make_unique<MinArea>(a, v);
    case kMinLength:
      return std::make_unique<MinLength>(a, v);
    case kMinWidth:
      return std::make_unique<MinWidth>(a, v);
    case kMaxLength:
      return std::make_unique<MaxLength>(a, v);
    case kMaxWidth:
      return std::make_unique<MaxWidth>(a, v);
    case kNorthWindowFits:
      return std::make_unique<NorthWindowFits>(a);
    case kSouthWindowFits:
      return std::make_unique<SouthWindowFits>(a);
    case kEastWindowFits:
      return std::make_unique<EastWindowFits>(a);
    case kWestWindowFits:
      return std::make_unique<WestWindowFits>(a);
    // Codes 20, 21 and 26 are in the enum but also end here, so a caller has to test for null even
    // when the code is a valid ConstraintCode.
    default:
      return nullptr;
  }
}

bool constraintTableOf(int code, int* inequality, int* nonlinear) {
  // Classes only read their units when evaluated, so a probe without units
  // tells the table.
  std::unique_ptr<Constraint> probe = makeConstraint(code, nullptr, nullptr, 0.0);
  // The outputs are left untouched for an unknown code; read them only after a true result.
  if (probe == nullptr) return false;
  *inequality = probe->inequality;
  *nonlinear = probe->nonlinear;
  return true;
}

}  // namespace planwright
