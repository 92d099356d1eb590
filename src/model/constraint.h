// A constraint: one function of the units' variables that must be at most 0
// (an inequality) or equal to 0 (an equality). Its class fixes the table it
// lives in: Building::constraints[inequality][nonlinear].
#pragma once

#include <string>

namespace planwright {

class Unit;

// Table indexes.
enum ConstraintTable { kEquality = 0, kInequality = 1 };
enum ConstraintLinearity { kLinear = 0, kNonlinear = 1 };

// Stored in design files; never renumber.
enum ConstraintCode {
  kNotIntersect = 0,
  kIntersectWestEdge = 1,
  kIntersectSouthEdge = 2,
  kIntersectEastEdge = 3,
  kIntersectNorthEdge = 4,
  kIntersectByAtLeast = 5,
  kInsideWestEdge = 6,
  kInsideSouthEdge = 7,
  kInsideEastEdge = 8,
  kInsideNorthEdge = 9,
  kShareValidEdge = 10,
  kShareNorthEdge = 11,  // 11 + side
  kShareSouthEdge = 12,
  kShareEastEdge = 13,
  kShareWestEdge = 14,
  kMinArea = 15,
  kMinLength = 16,
  kMinWidth = 17,
  kMaxLength = 18,
  kMaxWidth = 19,
  kLengthToWidthRatio = 20,
  kWidthToLengthRatio = 21,
  kNorthWindowFits = 22,  // 22 + side
  kSouthWindowFits = 23,
  kEastWindowFits = 24,
  kWestWindowFits = 25,
  kMinNaturalLight = 26,
};
constexpr int kConstraintCodeCount = 27;

// Clearance that separating and inside constraints keep, in feet.
constexpr double kClearance = 0.5;

class Constraint {
 public:
  Constraint(int code, int inequality, int nonlinear, Unit* a, Unit* b, double value);
  virtual ~Constraint() = default;

  // The constraint's value for the units as they stand. Called millions of
  // times by the optimizer: implementations read a few fields of their two
  // units and never allocate.
  virtual double evaluate() const = 0;
  // What the reports say of the constraint; it begins with "\n" and ends
  // with ".\n". Drawings list the same words.
  virtual std::string description() const = 0;

  // The class fixes inequality and nonlinear; code and the units stay as
  // they are while the constraint is filed, since the building's index
  // finds it by them.
  int inequality;
  int nonlinear;
  int code;
  Unit* unitA;  // a constraint on one unit has unitA == unitB; not owned
  Unit* unitB;
  double value;

  bool names(const Unit* u) const { return unitA == u || unitB == u; }

 protected:
  // "\n<A><middle><B>.\n", the form most pair descriptions share.
  std::string pairDescription(const char* middle) const;
};

}  // namespace planwright
