#include "optimizer/sparse_gradients.h"

#include <algorithm>
#include <array>

#include "fsqp/finite_difference.h"
#include "model/building.h"
#include "optimizer/design_vector.h"
#include "optimizer/problem_callbacks.h"

namespace planwright {

namespace {

// Scratch space of the largest design, reused so a gradient allocates
// nothing; the solver runs on one thread.
struct Scratch {
  std::array<double, kMaxDesignVariables> x;
  std::array<int, kMaxUnits + 1> blockStart;
};
Scratch& scratch() {
  static Scratch s;
  return s;
}

// Differences function j over variables [first, last) of x into gradient.
void differenceRange(int n, int j, double* trial, double valueAtX, double* gradient, int first,
                     int last, fsqp::FunctionCallback function, double minimumStep,
                     void* building) {
  for (int i = first; i < last; ++i) {
    const double xi = trial[i];
    const double h = fsqp::forwardDifferenceStep(xi, minimumStep);
    trial[i] = xi + h;
    double value = 0.0;
    function(n, j, trial, &value, building);
    gradient[i] = (value - valueAtX) / h;
    trial[i] = xi;
  }
}

struct Differencer {
  int n;
  int j;
  double valueAtX;
  double* gradient;
  fsqp::FunctionCallback function;
  double minimumStep;
  void* building;
  double* trial;

  void range(int first, int last) const {
    differenceRange(n, j, trial, valueAtX, gradient, first, last, function, minimumStep, building);
  }
};

Differencer start(int n, int j, const double* x, double valueAtX, double* gradient,
                  fsqp::FunctionCallback function, double minimumStep, void* building) {
  double* trial = scratch().x.data();
  std::copy(x, x + n, trial);
  std::fill(gradient, gradient + n, 0.0);
  return Differencer{n, j, valueAtX, gradient, function, minimumStep, building, trial};
}

const int* blockStarts(const Building& b) {
  int* starts = scratch().blockStart.data();
  designBlockStarts(b, starts);
  return starts;
}

// Every block but its reference point.
void differenceObjectiveVariables(const Differencer& d, const Building& b) {
  const int* starts = blockStarts(b);
  for (int i = 0; i < b.unitCount; ++i) d.range(starts[i] + 2, starts[i + 1]);
}

void differenceUnitsOf(const Differencer& d, const Building& b, const Constraint& c) {
  const int* starts = blockStarts(b);
  const int a = c.unitA->index;
  d.range(starts[a], starts[a + 1]);
  const int other = c.unitB->index;
  if (other != a) d.range(starts[other], starts[other + 1]);
}

}  // namespace

void objectiveGradientSkipping(int n, int j, const double* x, double valueAtX, double* gradient,
                               fsqp::FunctionCallback function, double minimumStep,
                               void* building) {
  const Differencer d = start(n, j, x, valueAtX, gradient, function, minimumStep, building);
  differenceObjectiveVariables(d, *static_cast<const Building*>(building));
}

void constraintGradientSkipping(int n, int j, const double* x, double valueAtX, double* gradient,
                                fsqp::FunctionCallback function, double minimumStep,
                                void* building) {
  const Building& b = *static_cast<const Building*>(building);
  const Constraint* c = normalProblemConstraint(b, j);
  if (c == nullptr) {  // not ours to judge: difference everything
    fsqp::forwardDifferenceGradient(n, j, x, valueAtX, gradient, function, minimumStep, building);
    return;
  }
  const Differencer d = start(n, j, x, valueAtX, gradient, function, minimumStep, building);
  differenceUnitsOf(d, b, *c);
}

void tunnelingConstraintGradientSkipping(int n, int j, const double* x, double valueAtX,
                                         double* gradient, fsqp::FunctionCallback function,
                                         double minimumStep, void* building) {
  const Building& b = *static_cast<const Building*>(building);
  const int a = b.constraintCounts[kInequality][kNonlinear];
  const Differencer d = start(n, j, x, valueAtX, gradient, function, minimumStep, building);
  if (j == a + 1) {
    differenceObjectiveVariables(d, b);
    return;
  }
  const int tableNumber = j <= a ? j : j - 1;
  if (const Constraint* c = normalProblemConstraint(b, tableNumber)) {
    differenceUnitsOf(d, b, *c);
    return;
  }
  d.range(0, b.units[0]->designVariableCount());  // the boundary centre equalities
}

}  // namespace planwright
