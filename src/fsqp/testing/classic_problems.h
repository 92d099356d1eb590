// Small classic nonlinear programs with known solutions, in the solver's
// callback form, shared by the solver's tests and its benchmark. Hock–
// Schittkowski numbering (HS) where the problem comes from that collection.
#pragma once

#include <string>
#include <vector>

#include "fsqp/callbacks.h"
#include "fsqp/constraint_counts.h"

namespace planwright::fsqp::testing {

// The magnitude from which the problems' bounds are infinite.
constexpr double kInfiniteBound = 1e10;

struct ClassicProblem {
  std::string name;
  int variables = 0;
  ConstraintCounts counts;
  std::vector<double> start;
  std::vector<double> lower;
  std::vector<double> upper;
  FunctionCallback objective = nullptr;    // ignores its user data
  FunctionCallback constraints = nullptr;  // ignores its user data; numbering of fsqp.h
  std::vector<double> solution;
  double optimalObjective = 0.0;
};

// The optimisation problems: each has a solution the solver must reach.
std::vector<ClassicProblem> classicProblems();
// Looks one up by name (aborts when absent: a test set-up error).
ClassicProblem classicProblem(const std::string& name);

// Two disjoint discs: no point satisfies both of its nonlinear inequalities.
ClassicProblem disjointDiscs();
// x1 + x2 ≤ 1 and x1 + x2 ≥ 3 as linear inequalities: no feasible point.
ClassicProblem contradictoryHalfPlanes();

// A long slide along a face with little room inside: min 10x1 over the box
// −20 ≤ x1 ≤ 20, −1 ≤ x2 ≤ 1 with −x2 + 10⁻⁶x1² ≤ 0 (nonlinear, active at the
// start (0, 0)) and x2 ≤ 0.01 (linear). Every interior direction is at most
// about 0.01 long, since the linear row caps x2 just above the nonlinear one,
// while the SQP direction can slide x1 to its bound −20 at once. The solution
// has x1 = −20, f = −200 and any x2 in [0.0004, 0.01] (`solution` names one).
ClassicProblem pinnedSlide();

// A layout-like stress problem without a known solution: `discs` unit discs
// in the box [1, 1 + side]² (bounds on their centres), all pulled towards (3, 4)
// (objective Σ‖c_i − (3, 4)‖²), none overlapping (4 − ‖c_a − c_b‖² ≤ 0 for
// every pair, nonlinear) and each centre with x_i − y_i ≤ 6 (linear). The start
// piles them up overlapping in the middle fifth of the box, deterministically.
ClassicProblem overlappingDiscs(int discs, double side = 10.0);

// A gradient routine for overlappingDiscs that differences only the (at most
// four) variables each constraint reads, with the same step rule.
void overlappingDiscsSparseGradient(int n, int j, const double* x, double valueAtX,
                                    double* gradient, FunctionCallback function, double minimumStep,
                                    void* userData);

}  // namespace planwright::fsqp::testing
