#include "optimizer/sparse_gradients.h"

#include <algorithm>
#include <vector>

#include "fsqp/finite_difference.h"
#include "model/building.h"
#include "optimizer/design_vector.h"
#include "optimizer/problem_callbacks.h"

namespace planwright {

namespace {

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
  std::vector<double> trial;  // x with one variable displaced at a time
  int n;
  int j;
  double valueAtX;
  double* gradient;
  fsqp::FunctionCallback function;
  double minimumStep;
  void* building;

  void range(int first, int last) {
    differenceRange(n, j, trial.data(), valueAtX, gradient, first, last, function, minimumStep,
                    building);
  }
};

Differencer start(int n, int j, const double* x, double valueAtX, double* gradient,
                  fsqp::FunctionCallback function, double minimumStep, void* building) {
  std::fill(gradient, gradient + n, 0.0);
  return Differencer{
      std::vector<double>(x, x + n), n, j, valueAtX, gradient, function, minimumStep, building};
}

std::vector<int> blockStarts(const Building& b) {
  std::vector<int> starts(b.unitCount + 1);
  designBlockStarts(b, starts.data());
  return starts;
}

// Every block but its reference point.
void differenceObjectiveVariables(Differencer& d, const Building& b) {
  const std::vector<int> starts = blockStarts(b);
  for (int i = 0; i < b.unitCount; ++i) d.range(starts[i] + 2, starts[i + 1]);
}

void differenceUnitsOf(Differencer& d, const Building& b, const Constraint& c) {
  const std::vector<int> starts = blockStarts(b);
  const int a = c.unitA->index;
  d.range(starts[a], starts[a + 1]);
  const int other = c.unitB->index;
  if (other != a) d.range(starts[other], starts[other + 1]);
}

}  // namespace

void objectiveGradientSkipping(int n, int j, const double* x, double valueAtX, double* gradient,
                               fsqp::FunctionCallback function, double minimumStep,
                               void* building) {
  Differencer d = start(n, j, x, valueAtX, gradient, function, minimumStep, building);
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
  Differencer d = start(n, j, x, valueAtX, gradient, function, minimumStep, building);
  differenceUnitsOf(d, b, *c);
}

void tunnelingConstraintGradientSkipping(int n, int j, const double* x, double valueAtX,
                                         double* gradient, fsqp::FunctionCallback function,
                                         double minimumStep, void* building) {
  const Building& b = *static_cast<const Building*>(building);
  const int a = b.constraintCounts[kInequality][kNonlinear];
  Differencer d = start(n, j, x, valueAtX, gradient, function, minimumStep, building);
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
