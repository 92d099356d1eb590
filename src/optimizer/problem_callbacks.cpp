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
constexpr Group kGroups[4] = {{kInequality, kNonlinear},
                              {kInequality, kLinear},
                              {kEquality, kNonlinear},
                              {kEquality, kLinear}};

EvaluationHook evaluationHook;

// The hook runs before the trial point is written, while the building holds
// a whole design.
Building& asBuilding(void* data) {
  return *static_cast<Building*>(data);
}

void callEvaluationHook() {
  if (evaluationHook.call != nullptr) evaluationHook.call(evaluationHook.data);
}

// Finds solver number j among the groups, with `extraAfterFirstGroup` numbers
// taken by the objective bound after the first group. Returns the constraint,
// or null with j reduced past every group.
const Constraint* constraintAt(const Building& b, int& j, int extraAfterFirstGroup) {
  for (int g = 0; g < 4; ++g) {
    const int size = b.constraintCounts[kGroups[g].inequality][kGroups[g].nonlinear];
    if (j >= 1 && j <= size)
      return b.constraints[kGroups[g].inequality][kGroups[g].nonlinear][j - 1].get();
    j -= size;
    if (g == 0) {
      if (extraAfterFirstGroup > 0 && j >= 1 && j <= extraAfterFirstGroup) return nullptr;
      j -= extraAfterFirstGroup;
    }
  }
  return nullptr;
}

}  // namespace

void setEvaluationHook(EvaluationHook hook) {
  evaluationHook = hook;
}

bool runStopRequested() {
  return evaluationHook.stopRequested != nullptr &&
         evaluationHook.stopRequested(evaluationHook.data);
}

const Constraint* normalProblemConstraint(const Building& b, int j) {
  return constraintAt(b, j, 0);
}

void objectiveCallback(int n, int /*j*/, const double* x, double* value, void* building) {
  callEvaluationHook();
  Building& b = asBuilding(building);
  setDesignVariables(x, b, n);
  *value = b.weightedObjective();
}

void constraintCallback(int n, int j, const double* x, double* value, void* building) {
  callEvaluationHook();
  Building& b = asBuilding(building);
  setDesignVariables(x, b, n);
  const Constraint* c = constraintAt(b, j, 0);
  if (c == nullptr) failCheck("j <= 0");
  *value = c->evaluate();
}

void tunnelingObjectiveCallback(int n, int /*j*/, const double* x, double* value, void* building) {
  callEvaluationHook();
  Building& b = asBuilding(building);
  setDesignVariables(x, b, n);
  double distance = 0.0;
  const Building* reference = b.referenceDesign.get();
  // Never past the reference design's units, should the design have grown.
  const int units = reference == nullptr ? 0 : std::min(b.unitCount, reference->unitCount);
  for (int i = 1; i < units; ++i) {
    const double dx = b.units[i]->centerX() - reference->units[i]->centerX();
    const double dy = b.units[i]->centerY() - reference->units[i]->centerY();
    distance += std::sqrt(dx * dx + dy * dy);
  }
  *value = -distance;
}

void tunnelingConstraintCallback(int n, int j, const double* x, double* value, void* building) {
  callEvaluationHook();
  Building& b = asBuilding(building);
  setDesignVariables(x, b, n);
  const int a = b.constraintCounts[kInequality][kNonlinear];
  if (j == a + 1) {
    double objective = 0.0;
    objectiveCallback(n, 1, x, &objective, building);
    *value = objective - b.referenceObjective;
    return;
  }
  int rest = j;
  if (const Constraint* c = constraintAt(b, rest, 1)) {
    *value = c->evaluate();
    return;
  }
  const Building* reference = b.referenceDesign.get();
  if (reference != nullptr && (rest == 1 || rest == 2)) {
    *value = rest == 1 ? b.boundary()->centerX() - reference->boundary()->centerX()
                       : b.boundary()->centerY() - reference->boundary()->centerY();
    return;
  }
  std::printf("ERROR: Constraint referenced beyond array bounds\n");
  std::printf("\tconstraint() in problemDefinition\n");
  *value = 0.0;
}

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
  c.nonlinearInequalities += 1;  // the objective bound
  c.inequalities += 1;
  c.equalities += 2;  // the boundary stays centred where it was
  return c;
}

}  // namespace planwright
