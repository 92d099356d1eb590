// The classic problems; see classic_problems.h.
#include "fsqp/testing/classic_problems.h"

#include "fsqp/finite_difference.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

namespace planwright::fsqp::testing {

namespace {

constexpr double kInf = kInfiniteBound;

// min x1² + 2x2² + 3x3²  s.t.  x1 + x2 + x3 = 1 (linear).
void equalityQpObjective(int, int, const double* x, double* f, void*) {
  *f = x[0] * x[0] + 2 * x[1] * x[1] + 3 * x[2] * x[2];
}
// The index j is ignored because there is a single constraint. Its right-hand side is moved over,
// so that the equality holds where g is 0.
void equalityQpConstraints(int, int, const double* x, double* g, void*) {
  *g = x[0] + x[1] + x[2] - 1.0;
}

// Rosenbrock's function with the bound x1 ≤ 0.5 active at the solution.
void rosenbrockObjective(int, int, const double* x, double* f, void*) {
  // At the listed solution (0.5, 0.25) this term is 0 and b is 0.5, which gives the optimal value
  // 0.25.
  const double a = x[1] - x[0] * x[0];
  const double b = 1.0 - x[0];
  *f = 100.0 * a * a + b * b;
}

// HS21: min 0.01x1² + x2² − 100  s.t. 10x1 − x2 ≥ 10, 2 ≤ x1 ≤ 50, −50 ≤ x2 ≤ 50.
void hs21Objective(int, int, const double* x, double* f, void*) {
  *f = 0.01 * x[0] * x[0] + x[1] * x[1] - 100.0;
}
// A "≥" row is negated into the form g ≤ 0 that all inequalities here use. At the solution (2, 0)
// g is −10, so the bound x1 ≥ 2 holds the point there, not this row.
void hs21Constraints(int, int, const double* x, double* g, void*) {
  *g = 10.0 - 10.0 * x[0] + x[1];
}

// HS35: a convex quadratic over x ≥ 0 and x1 + x2 + 2x3 ≤ 3.
void hs35Objective(int, int, const double* x, double* f, void*) {
  *f = 9.0 - 8 * x[0] - 6 * x[1] - 4 * x[2] + 2 * x[0] * x[0] + 2 * x[1] * x[1] + x[2] * x[2] +
       2 * x[0] * x[1] + 2 * x[0] * x[2];
}
// Active at the solution: 4/3 + 7/9 + 8/9 − 3 = 0.
void hs35Constraints(int, int, const double* x, double* g, void*) {
  *g = x[0] + x[1] + 2 * x[2] - 3.0;
}

// HS43 (Rosen–Suzuki): three nonlinear inequalities.
void hs43Objective(int, int, const double* x, double* f, void*) {
  *f = x[0] * x[0] + x[1] * x[1] + 2 * x[2] * x[2] + x[3] * x[3] - 5 * x[0] - 5 * x[1] - 21 * x[2] +
       7 * x[3];
}
// Each row is written as −(expression ≥ 0). At the solution (0, 1, 2, −1) the rows give 0, −1 and
// 0, so the first and third are active and the second has slack.
void hs43Constraints(int, int j, const double* x, double* g, void*) {
  const double s0 = x[0] * x[0], s1 = x[1] * x[1], s2 = x[2] * x[2], s3 = x[3] * x[3];
  switch (j) {
    case 1:
      *g = -(8 - s0 - s1 - s2 - s3 - x[0] + x[1] - x[2] + x[3]);
      break;
    case 2:
      *g = -(10 - s0 - 2 * s1 - s2 - 2 * s3 + x[0] + x[3]);
      break;
    default:
      *g = -(5 - 2 * s0 - s1 - s2 - 2 * x[0] + x[1] + x[3]);
      break;
  }
}

// HS71: one nonlinear inequality, one nonlinear equality, bounds 1 ≤ x ≤ 5.
void hs71Objective(int, int, const double* x, double* f, void*) {
  *f = x[0] * x[3] * (x[0] + x[1] + x[2]) + x[2];
}
// Inequalities are numbered before equalities, so j = 1 is the product row and j = 2 the sum of
// squares. At the start (1, 5, 5, 1) they give 0 and 12: the inequality is just met and the
// equality is not.
void hs71Constraints(int, int j, const double* x, double* g, void*) {
  if (j == 1)
    *g = 25.0 - x[0] * x[1] * x[2] * x[3];
  else
    *g = x[0] * x[0] + x[1] * x[1] + x[2] * x[2] + x[3] * x[3] - 40.0;
}

// HS76: a quadratic with three linear inequalities and x ≥ 0.
void hs76Objective(int, int, const double* x, double* f, void*) {
  *f = x[0] * x[0] + 0.5 * x[1] * x[1] + x[2] * x[2] + 0.5 * x[3] * x[3] - x[0] * x[2] +
       x[2] * x[3] - x[0] - 3 * x[1] + x[2] - x[3];
}
// The third row is x2 + 4x3 ≥ 1.5 with its sign turned. At the solution only the first row is
// active: (3 + 46 + 0 + 6)/11 − 5 = 0.
void hs76Constraints(int, int j, const double* x, double* g, void*) {
  switch (j) {
    case 1:
      *g = x[0] + 2 * x[1] + x[2] + x[3] - 5.0;
      break;
    case 2:
      *g = 3 * x[0] + x[1] + 2 * x[2] - x[3] - 4.0;
      break;
    default:
      *g = -x[1] - 4 * x[2] + 1.5;
      break;
  }
}

// HS6: min (1 − x1)²  s.t.  10(x2 − x1²) = 0.
void hs6Objective(int, int, const double* x, double* f, void*) {
  *f = (1.0 - x[0]) * (1.0 - x[0]);
}
void hs6Constraints(int, int, const double* x, double* g, void*) {
  *g = 10.0 * (x[1] - x[0] * x[0]);
}

// min (x1 − 2)² + (x2 − 1)²  s.t.  x1² − x2 ≤ 0, x1 + x2 ≤ 2; started outside
// the parabola, so the feasibility phase has work to do.
void parabolaObjective(int, int, const double* x, double* f, void*) {
  *f = (x[0] - 2) * (x[0] - 2) + (x[1] - 1) * (x[1] - 1);
}
// The nonlinear row has to be j = 1, ahead of the linear one. The start (−2, 0) gives 4 and −4, so
// only the parabola is violated there; at the solution (1, 1) both are 0.
void parabolaConstraints(int, int j, const double* x, double* g, void*) {
  *g = j == 1 ? x[0] * x[0] - x[1] : x[0] + x[1] - 2.0;
}

// Discs of radius 1 around (0, 0) and (3, 0).
void discsObjective(int, int, const double* x, double* f, void*) {
  *f = x[0] + x[1];
}
// Both rows cannot be ≤ 0 together, as the centres are 3 apart and the radii add up to 2. The
// larger of the two is smallest at (1.5, 0), where each is 1.25.
void discsConstraints(int, int j, const double* x, double* g, void*) {
  const double cx = j == 1 ? 0.0 : 3.0;
  *g = (x[0] - cx) * (x[0] - cx) + x[1] * x[1] - 1.0;
}

// The two values add up to 2 at every x, so at least one of them is 1 or more.
void halfPlanesConstraints(int, int j, const double* x, double* g, void*) {
  *g = j == 1 ? x[0] + x[1] - 1.0 : 3.0 - x[0] - x[1];
}

// min 10x1 over −20 ≤ x1 ≤ 20, −1 ≤ x2 ≤ 1 with −x2 + 10⁻⁶x1² ≤ 0 (nonlinear)
// and x2 ≤ 0.01 (linear).
void pinnedSlideObjective(int, int, const double* x, double* f, void*) {
  *f = 10.0 * x[0];
}
void pinnedSlideConstraints(int, int j, const double* x, double* g, void*) {
  *g = j == 1 ? -x[1] + 1e-6 * x[0] * x[0] : x[1] - 0.01;
}

// The discs (a, b) of pair constraint j.
std::pair<int, int> discPair(int discs, int j) {
  // Walks the rows of the pair list, where row a holds the discs − 1 − a pairs (a, a + 1) onwards.
  // With 4 discs and j = 5, k starts at 4, loses the 3 pairs of row 0 and stays at 1 in row 1,
  // giving (1, 3). j must lie in 1 to the number of pairs, which callers ensure by handling larger
  // j first.
  int k = j - 1;
  int a = 0;
  while (k >= discs - 1 - a) {
    k -= discs - 1 - a;
    ++a;
  }
  return {a, a + 1 + k};
}

// Centres are (x[2i], x[2i+1]); pair constraints come first, in the order
// (0,1), (0,2), …, (1,2), …, then one linear constraint per disc.
void discsPullObjective(int n, int, const double* x, double* f, void*) {
  double sum = 0.0;
  for (int i = 0; i < n; i += 2)
    sum += (x[i] - 3.0) * (x[i] - 3.0) + (x[i + 1] - 4.0) * (x[i + 1] - 4.0);
  *f = sum;
}
void discsNoOverlapConstraints(int n, int j, const double* x, double* g, void*) {
  const int discs = n / 2;
  const int pairs = discs * (discs - 1) / 2;
  if (j > pairs) {
    // With 4 discs there are 6 pairs, so j = 7 is the linear row of disc 0 and j = 10 that of disc
    // 3.
    const int i = j - pairs - 1;
    *g = x[2 * i] - x[2 * i + 1] - 6.0;
    return;
  }
  const auto [a, b] = discPair(discs, j);
  // Squared distances are compared with (1 + 1)² = 4, which needs no root and keeps the row
  // differentiable even where two centres coincide. Centres 1 apart give 3, touching discs 0.
  const double dx = x[2 * a] - x[2 * b];
  const double dy = x[2 * a + 1] - x[2 * b + 1];
  *g = 4.0 - dx * dx - dy * dy;
}

// nineq and neq are totals that include the nonlinear nineqn and neqn: three nonlinear
// inequalities and no linear ones are 3, 3. The constraint callback must number its rows to match,
// nonlinear inequalities first, then linear ones, then equalities.
ClassicProblem make(std::string name, int n, int nineqn, int nineq, int neqn, int neq,
                    std::vector<double> start, std::vector<double> lower, std::vector<double> upper,
                    FunctionCallback objective, FunctionCallback constraints,
                    std::vector<double> solution, double optimalObjective) {
  ClassicProblem p;
  p.name = std::move(name);
  p.variables = n;
  p.counts = {nineqn, nineq, neqn, neq};
  p.start = std::move(start);
  p.lower = std::move(lower);
  p.upper = std::move(upper);
  p.objective = objective;
  p.constraints = constraints;
  p.solution = std::move(solution);
  p.optimalObjective = optimalObjective;
  return p;
}

}  // namespace

std::vector<ClassicProblem> classicProblems() {
  // The first solution follows from 2x1 = 4x2 = 6x3 with sum 1, hence the ratio 6 : 3 : 2 over 11
  // and the value 66/121 = 6/11.
  return {
      make("EqualityQp", 3, 0, 0, 0, 1, {0, 0, 0}, {-kInf, -kInf, -kInf}, {kInf, kInf, kInf},
           equalityQpObjective, equalityQpConstraints, {6.0 / 11, 3.0 / 11, 2.0 / 11}, 6.0 / 11),
      make("BoundedRosenbrock", 2, 0, 0, 0, 0, {-1.2, 1}, {-2, -kInf}, {0.5, kInf},
           rosenbrockObjective, nullptr, {0.5, 0.25}, 0.25),
      make("HS21", 2, 0, 1, 0, 0, {-1, -1}, {2, -50}, {50, 50}, hs21Objective, hs21Constraints,
           {2, 0}, -99.96),
      make("HS35", 3, 0, 1, 0, 0, {0.5, 0.5, 0.5}, {0, 0, 0}, {kInf, kInf, kInf}, hs35Objective,
           hs35Constraints, {4.0 / 3, 7.0 / 9, 4.0 / 9}, 1.0 / 9),
      make("HS43", 4, 3, 3, 0, 0, {0, 0, 0, 0}, {-kInf, -kInf, -kInf, -kInf},
           {kInf, kInf, kInf, kInf}, hs43Objective, hs43Constraints, {0, 1, 2, -1}, -44),
      make("HS71", 4, 1, 1, 1, 1, {1, 5, 5, 1}, {1, 1, 1, 1}, {5, 5, 5, 5}, hs71Objective,
           hs71Constraints, {1, 4.7429994, 3.8211503, 1.3794082}, 17.0140173),
      make("HS76", 4, 0, 3, 0, 0, {0.5, 0.5, 0.5, 0.5}, {0, 0, 0, 0}, {kInf, kInf, kInf, kInf},
           hs76Objective, hs76Constraints, {3.0 / 11, 23.0 / 11, 0, 6.0 / 11}, -4.6818181818),
      make("HS6", 2, 0, 0, 1, 1, {-1.2, 1}, {-kInf, -kInf}, {kInf, kInf}, hs6Objective,
           hs6Constraints, {1, 1}, 0),
      make("InfeasibleStartParabola", 2, 1, 2, 0, 0, {-2, 0}, {-kInf, -kInf}, {kInf, kInf},
           parabolaObjective, parabolaConstraints, {1, 1}, 1),
  };
}

ClassicProblem classicProblem(const std::string& name) {
  // The loop keeps the temporary vector alive until it ends, and p is copied on return, so the
  // result does not refer into it.
  for (ClassicProblem& p : classicProblems())
    if (p.name == name) return p;
  std::fprintf(stderr, "no classic problem named %s\n", name.c_str());
  std::abort();
}

ClassicProblem disjointDiscs() {
  // The empty solution and the 0 are placeholders, since no point is feasible. The start lies
  // outside both discs, with violations 1.05 and 1.65.
  return make("DisjointDiscs", 2, 2, 2, 0, 0, {1.4, 0.3}, {-kInf, -kInf}, {kInf, kInf},
              discsObjective, discsConstraints, {}, 0);
}

ClassicProblem contradictoryHalfPlanes() {
  return make("ContradictoryHalfPlanes", 2, 0, 2, 0, 0, {0, 0}, {-kInf, -kInf}, {kInf, kInf},
              discsObjective, halfPlanesConstraints, {}, 0);
}

ClassicProblem pinnedSlide() {
  return make("PinnedSlide", 2, 1, 2, 0, 0, {0, 0}, {-20, -1}, {20, 1}, pinnedSlideObjective,
              pinnedSlideConstraints, {-20, 0.01}, -200);
}

ClassicProblem overlappingDiscs(int discs, double side) {
  const int n = 2 * discs;
  const int pairs = discs * (discs - 1) / 2;
  std::vector<double> start(n);
  unsigned state = 12345u;  // a fixed linear congruential sequence
  for (double& v : start) {
    // Unsigned arithmetic wraps by definition, so the sequence repeats from run to run; changing a
    // constant changes the start and with it the problem.
    state = state * 1103515245u + 12345u;
    // Takes 16 bits above the lowest 8, which vary least in such a sequence, and scales them to 0
    // to 1. With side 10 every coordinate falls between 5 and 7.
    v = 1.0 + side * (0.4 + 0.2 * static_cast<double>((state >> 8) & 0xFFFF) / 65535.0);
  }
  // The pairs are the nonlinear inequalities and the discs add one linear row each, in the order
  // discsNoOverlapConstraints numbers them. The 0 is no known optimum.
  return make("OverlappingDiscs" + std::to_string(discs), n, pairs, pairs + discs, 0, 0, start,
              std::vector<double>(n, 1.0), std::vector<double>(n, 1.0 + side), discsPullObjective,
              discsNoOverlapConstraints, {}, 0);
}

// Valid for constraints only, because the objective reads all n variables. The indices in reads
// must stay in step with discsNoOverlapConstraints: a variable it used but reads left out would
// get a zero derivative.
void overlappingDiscsSparseGradient(int n, int j, const double* x, double valueAtX,
                                    double* gradient, FunctionCallback function, double minimumStep,
                                    void* userData) {
  const int discs = n / 2;
  const int pairs = discs * (discs - 1) / 2;
  std::vector<int> reads;
  if (j > pairs) {
    reads = {2 * (j - pairs - 1), 2 * (j - pairs - 1) + 1};
  } else {
    const auto [a, b] = discPair(discs, j);
    reads = {2 * a, 2 * a + 1, 2 * b, 2 * b + 1};
  }
  // Entries outside reads are exactly 0 but must still be written, as the caller's array may hold
  // old values.
  std::fill(gradient, gradient + n, 0.0);
  // x is const, while the difference routine is handed a writable point, so it works on a copy.
  std::vector<double> trial(x, x + n);
  for (int i : reads)
    gradient[i] =
        forwardDifferenceEntry(n, j, trial.data(), i, valueAtX, function, minimumStep, userData);
}

}  // namespace planwright::fsqp::testing
