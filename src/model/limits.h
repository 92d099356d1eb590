// Fixed capacities and tolerances of a design, shared by every layer.
#pragma once

namespace planwright {

constexpr int kMaxUnits = 1000;
constexpr int kMaxObjectives = 50;
constexpr int kMaxActiveObjectives = 50;
constexpr int kMaxConstraintTypes = 50;
// A full building may keep every pair of its units apart and also join or
// align pairs: a table has room for five constraints per pair of units
// (2,497,500). What a design file can make the program allocate is bounded
// first by the file's size (kMaxDesignFileBytes).
constexpr int kMaxUnitPairs = kMaxUnits * (kMaxUnits - 1) / 2;
constexpr int kConstraintsPerUnitPair = 5;
constexpr int kMaxConstraintsPerTable = kConstraintsPerUnitPair * kMaxUnitPairs;
// A unit has six variables and one more per window (Unit::designVariableCount).
constexpr int kMaxVariablesPerUnit = 10;
constexpr int kMaxDesignVariables = kMaxVariablesPerUnit * kMaxUnits;

// Names hold up to 99 bytes plus the terminating NUL.
constexpr int kNameCapacity = 100;

// Reports count a constraint as violated only beyond this margin; the
// optimizer itself works with the raw values.
constexpr double kViolationTolerance = 1e-4;

}  // namespace planwright
