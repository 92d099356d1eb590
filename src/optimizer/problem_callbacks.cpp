// The two problems' callbacks, over the building behind their user data, and
// the one decoding of each problem's constraint numbers.
#include "optimizer/problem_callbacks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "model/building.h"
#include "optimizer/check.h"
#include "optimizer/design_vector.h"

namespace planwright {

namespace {

// Solver groups in order, each mapped to its table [inequality][nonlinear].
struct Group {
  int inequality;
  int nonlinear;
};
// This order is the solver's numbering: inequalities before equalities, and nonlinear before
// linear within each. It must agree with the counts that normalProblemCounts reports, or numbers
// would name the wrong constraints.
constexpr Group kGroups[4] = {{kInequality, kNonlinear},
                              {kInequality, kLinear},
                              {kEquality, kNonlinear},
                              {kEquality, kLinear}};

CallbackData& dataOf(void* callbackData) {
  return *static_cast<CallbackData*>(callbackData);
}

// The hook runs before the trial point is written, while the building holds
// a whole design.
Building& beforeEvaluation(void* callbackData) {
  const CallbackData& data = dataOf(callbackData);
  if (data.hook != nullptr) data.hook->beforeEvaluation();
  return *data.building;
}

// Every call writes the whole trial vector, as if nothing were held; the
// record lets the gradient routines at the same x skip their own write.
void writeTrial(void* callbackData, const double* x, int n) {
  CallbackData& data = dataOf(callbackData);
  setDesignVariables(x, *data.building, n);
  // Recorded only after the write, so the record never names a vector the building has not yet
  // received.
  data.held.record(x, n);
}

}  // namespace

// Without a building the record is sized for zero variables, as there is no design to count.
CallbackData::CallbackData(Building* b, const EvaluationHook* h)
    : building(b), hook(h), held(b == nullptr ? 0 : designVariableCount(*b)) {}

Building& buildingOf(void* callbackData) {
  return *dataOf(callbackData).building;
}

// Walks the groups, taking each one's size off j until j falls inside one. With group sizes 3, 2,
// 1 and 4, number 5 becomes 2 after the first group and names the second linear inequality. A j
// below 1 only gets smaller, so it ends as null like one past the last.
const Constraint* normalProblemConstraint(const Building& b, int j) {
  for (const Group& g : kGroups) {
    const int size = b.constraintCounts[g.inequality][g.nonlinear];
    if (j >= 1 && j <= size) return b.constraints[g.inequality][g.nonlinear][j - 1].get();
    j -= size;
  }
  return nullptr;
}

// With group sizes 3, 2, 1 and 4, number 4 is the objective bound, 5 to 11 are the normal
// problem's 4 to 10, and 12 and 13 are the centre equalities for x and y.
TunnelingTerm tunnelingTermAt(const Building& b, int j) {
  const int a = b.constraintCounts[kInequality][kNonlinear];
  TunnelingTerm term;
  if (j == a + 1) {
    term.kind = TunnelingTerm::ObjectiveBound;
    return term;
  }
  const int normalNumber = j <= a ? j : j - 1;
  term.constraint = normalProblemConstraint(b, normalNumber);
  if (term.constraint != nullptr) {
    term.kind = TunnelingTerm::TableConstraint;
    return term;
  }
  // Counts on from the last table constraint: 1 and 2 are the centre equalities, and anything
  // else, including a j below 1, stays Beyond.
  const int centre = normalNumber - normalProblemCounts(b).total();
  if (centre == 1 || centre == 2) {
    term.kind = TunnelingTerm::CentreEquality;
    term.centreAxis = centre - 1;
  }
  return term;
}

// Dereferences the reference design without a test, so the caller checks first, as
// tunnelingConstraintCallback does.
double boundaryCentreOffset(const Building& b, int axis) {
  const Unit& site = *b.boundary();
  const Unit& was = *b.referenceDesign->boundary();
  return axis == 0 ? site.centerX() - was.centerX() : site.centerY() - was.centerY();
}

void objectiveCallback(int n, int /*j*/, const double* x, double* value, void* callbackData) {
  Building& b = beforeEvaluation(callbackData);
  writeTrial(callbackData, x, n);
  *value = b.weightedObjective();
}

void constraintCallback(int n, int j, const double* x, double* value, void* callbackData) {
  Building& b = beforeEvaluation(callbackData);
  writeTrial(callbackData, x, n);
  const Constraint* c = normalProblemConstraint(b, j);
  if (c == nullptr) failCheck("j <= 0");
  *value = c->evaluate();
}

void tunnelingObjectiveCallback(int n, int /*j*/, const double* x, double* value,
                                void* callbackData) {
  Building& b = beforeEvaluation(callbackData);
  writeTrial(callbackData, x, n);
  double distance = 0.0;
  const Building* reference = b.referenceDesign.get();
  // Never past the reference design's units, should the design have grown.
  const int units = reference == nullptr ? 0 : std::min(b.unitCount, reference->unitCount);
  // Unit 0 is the boundary, so the sum starts at 1. A single unit moved by 3 and 4 gives a
  // distance of 5 and a value of -5; the further the units move, the lower the value.
  for (int i = 1; i < units; ++i) {
    const double dx = b.units[i]->centerX() - reference->units[i]->centerX();
    const double dy = b.units[i]->centerY() - reference->units[i]->centerY();
    distance += std::sqrt(dx * dx + dy * dy);
  }
  *value = -distance;
}

void tunnelingConstraintCallback(int n, int j, const double* x, double* value, void* callbackData) {
  Building& b = beforeEvaluation(callbackData);
  writeTrial(callbackData, x, n);
  const TunnelingTerm term = tunnelingTermAt(b, j);
  const Building* reference = b.referenceDesign.get();
  switch (term.kind) {
    case TunnelingTerm::ObjectiveBound: {
      double objective = 0.0;
      // Goes through the whole objective callback, so the hook runs a second time and the same x
      // is written again. The difference is zero or less while the objective is no higher than the
      // reference's.
      objectiveCallback(n, 1, x, &objective, callbackData);
      *value = objective - b.referenceObjective;
      return;
    }
    case TunnelingTerm::TableConstraint:
      *value = term.constraint->evaluate();
      return;
    case TunnelingTerm::CentreEquality:
      // Without a reference design there is no centre to compare with, so this ends in the error
      // message and zero below.
      if (reference == nullptr) break;
      *value = boundaryCentreOffset(b, term.centreAxis);
      return;
    case TunnelingTerm::Beyond:
      break;
  }
  std::printf("ERROR: Constraint referenced beyond array bounds\n");
  std::printf("\tconstraint() in problemDefinition\n");
  *value = 0.0;
}

// The inequality and equality totals include their nonlinear part: 3 nonlinear and 2 linear
// inequalities are reported as 3 and 5.
fsqp::ConstraintCounts normalProblemCounts(const Building& b) {
  fsqp::ConstraintCounts c;
  c.nonlinearInequalities = b.constraintCounts[kInequality][kNonlinear];
  c.inequalities = c.nonlinearInequalities + b.constraintCounts[kInequality][kLinear];
  c.nonlinearEqualities = b.constraintCounts[kEquality][kNonlinear];
  c.equalities = c.nonlinearEqualities + b.constraintCounts[kEquality][kLinear];
  return c;
}

fsqp::ConstraintCounts tunnelingProblemCounts(const Building& b) {
  fsqp::ConstraintCounts c = normalProblemCounts(b);
  // The bound raises both this count and the total that includes it, which puts it right after the
  // table's nonlinear inequalities.
  c.nonlinearInequalities += 1;  // the objective bound
  c.inequalities += 1;
  // Only the total rises, so both count as linear equalities and take the last two numbers.
  c.equalities += 2;  // the boundary stays centred where it was
  return c;
}

}  // namespace planwright
