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
                     void* callbackData) {
  for (int i = first; i < last; ++i)
    gradient[i] =
        fsqp::forwardDifferenceEntry(n, j, trial, i, valueAtX, function, minimumStep, callbackData);
}

struct Differencer {
  std::vector<double> trial;  // x with one variable displaced at a time
  int n;
  int j;
  double valueAtX;
  double* gradient;
  fsqp::FunctionCallback function;
  double minimumStep;
  void* callbackData;

  void range(int first, int last) {
    differenceRange(n, j, trial.data(), valueAtX, gradient, first, last, function, minimumStep,
                    callbackData);
  }
};

Differencer start(int n, int j, const double* x, double valueAtX, double* gradient,
                  fsqp::FunctionCallback function, double minimumStep, void* callbackData) {
  std::fill(gradient, gradient + n, 0.0);
  return Differencer{
      std::vector<double>(x, x + n), n, j, valueAtX, gradient, function, minimumStep, callbackData};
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

// The constraint callbacks write the whole trial vector into the building and
// evaluate one constraint. Differencing c through them costs a write of all n
// variables per displaced variable; making the building hold x once (no write
// at all at the point the callbacks just evaluated) and displacing the units'
// own fields gives the same values (each field holds x_i + h either way).
bool evaluatesTableConstraints(fsqp::FunctionCallback function) {
  return function == constraintCallback || function == tunnelingConstraintCallback;
}

void differenceFields(Unit& u, int blockStart, const Constraint& c, double valueAtX,
                      double* gradient, double minimumStep) {
  for (int v = 0; v < u.designVariableCount(); ++v)
    gradient[blockStart + v] = fsqp::forwardDifferenceQuotient(
        designVariable(u, v), valueAtX, minimumStep, [&] { return c.evaluate(); });
}

void differenceConstraint(int n, const double* x, double valueAtX, double* gradient,
                          double minimumStep, CallbackData& data, const Constraint& c) {
  std::fill(gradient, gradient + n, 0.0);
  data.held.write(x, *data.building, n);
  const int* starts = data.blocks.startsFor(*data.building, n);
  Unit& a = *c.unitA;
  Unit& other = *c.unitB;
  differenceFields(a, starts[a.index], c, valueAtX, gradient, minimumStep);
  if (&other != &a)
    differenceFields(other, starts[other.index], c, valueAtX, gradient, minimumStep);
}

// The objective callback writes all n variables before each evaluation; the
// objective reads the whole building, so write x once and displace one field
// at a time. The window gets its turn once per gradient instead of per entry.
// The tunneling objective bound is the same function less a constant, which
// the callback subtracts exactly so.
void differenceObjective(int n, const double* x, double valueAtX, double* gradient,
                         double minimumStep, CallbackData& data, double less) {
  if (data.hook != nullptr) data.hook->beforeEvaluation();
  Building& b = *data.building;
  std::fill(gradient, gradient + n, 0.0);
  data.held.write(x, b, n);
  const int* starts = data.blocks.startsFor(b, n);
  for (int i = 0; i < b.unitCount; ++i) {
    Unit& u = *b.units[i];
    for (int v = 2; v < u.designVariableCount(); ++v)  // never the reference point
      gradient[starts[i] + v] =
          fsqp::forwardDifferenceQuotient(designVariable(u, v), valueAtX, minimumStep,
                                          [&] { return b.weightedObjective() - less; });
  }
}

// The centre equalities read the boundary alone.
void differenceBoundaryCentre(int n, const double* x, double valueAtX, double* gradient,
                              double minimumStep, CallbackData& data, int axis) {
  Building& b = *data.building;
  std::fill(gradient, gradient + n, 0.0);
  data.held.write(x, b, n);
  Unit& site = *b.boundary();
  for (int v = 0; v < site.designVariableCount(); ++v)
    gradient[v] = fsqp::forwardDifferenceQuotient(designVariable(site, v), valueAtX, minimumStep,
                                                  [&] { return boundaryCentreOffset(b, axis); });
}

}  // namespace

void objectiveGradientSkipping(int n, int j, const double* x, double valueAtX, double* gradient,
                               fsqp::FunctionCallback function, double minimumStep,
                               void* callbackData) {
  if (function == objectiveCallback) {
    differenceObjective(n, x, valueAtX, gradient, minimumStep,
                        *static_cast<CallbackData*>(callbackData), 0.0);
    return;
  }
  Differencer d = start(n, j, x, valueAtX, gradient, function, minimumStep, callbackData);
  differenceObjectiveVariables(d, buildingOf(callbackData));
}

void constraintGradientSkipping(int n, int j, const double* x, double valueAtX, double* gradient,
                                fsqp::FunctionCallback function, double minimumStep,
                                void* callbackData) {
  Building& b = buildingOf(callbackData);
  const Constraint* c = normalProblemConstraint(b, j);
  if (c == nullptr) {  // not ours to judge: difference everything
    fsqp::forwardDifferenceGradient(n, j, x, valueAtX, gradient, function, minimumStep,
                                    callbackData);
    return;
  }
  if (evaluatesTableConstraints(function)) {
    differenceConstraint(n, x, valueAtX, gradient, minimumStep,
                         *static_cast<CallbackData*>(callbackData), *c);
    return;
  }
  Differencer d = start(n, j, x, valueAtX, gradient, function, minimumStep, callbackData);
  differenceUnitsOf(d, b, *c);
}

void tunnelingConstraintGradientSkipping(int n, int j, const double* x, double valueAtX,
                                         double* gradient, fsqp::FunctionCallback function,
                                         double minimumStep, void* callbackData) {
  Building& b = buildingOf(callbackData);
  const TunnelingTerm term = tunnelingTermAt(b, j);
  if (term.kind == TunnelingTerm::Beyond) {  // not ours to judge: difference everything
    fsqp::forwardDifferenceGradient(n, j, x, valueAtX, gradient, function, minimumStep,
                                    callbackData);
    return;
  }
  if (term.kind == TunnelingTerm::TableConstraint && evaluatesTableConstraints(function)) {
    differenceConstraint(n, x, valueAtX, gradient, minimumStep,
                         *static_cast<CallbackData*>(callbackData), *term.constraint);
    return;
  }
  if (term.kind == TunnelingTerm::CentreEquality && function == tunnelingConstraintCallback &&
      b.referenceDesign != nullptr) {
    differenceBoundaryCentre(n, x, valueAtX, gradient, minimumStep,
                             *static_cast<CallbackData*>(callbackData), term.centreAxis);
    return;
  }
  if (term.kind == TunnelingTerm::ObjectiveBound && function == tunnelingConstraintCallback) {
    differenceObjective(n, x, valueAtX, gradient, minimumStep,
                        *static_cast<CallbackData*>(callbackData), b.referenceObjective);
    return;
  }
  Differencer d = start(n, j, x, valueAtX, gradient, function, minimumStep, callbackData);
  switch (term.kind) {
    case TunnelingTerm::ObjectiveBound:
      differenceObjectiveVariables(d, b);
      break;
    case TunnelingTerm::TableConstraint:
      differenceUnitsOf(d, b, *term.constraint);
      break;
    case TunnelingTerm::CentreEquality:  // the boundary alone
      d.range(0, b.units[0]->designVariableCount());
      break;
    case TunnelingTerm::Beyond:
      break;
  }
}

}  // namespace planwright
