// The normal and the tunneling problem as solver callbacks. Each call writes
// the trial vector into the building (passed as the user data) and evaluates
// the building's own objectives and constraints; nothing is cached.
//
// Solver constraint numbers, from 1, with a, b, c, d the counts of the tables
// [1][1], [1][0], [0][1], [0][0]:
//   normal:    1..a nonlinear inequalities, then b linear inequalities, then c
//              nonlinear equalities, then d linear equalities;
//   tunneling: the same, with the objective bound as nonlinear inequality
//              a + 1 (the later numbers shift by one) and the two boundary
//              centre equalities as the last two numbers.
#pragma once

#include "fsqp/constraint_counts.h"

namespace planwright {

class Building;
class Constraint;

// The weighted objective of the active objectives.
void objectiveCallback(int n, int j, const double* x, double* value, void* building);
// Constraint j of the normal problem; a j beyond the last stops the program
// with "j <= 0".
void constraintCallback(int n, int j, const double* x, double* value, void* building);
// Minus the summed distance of the unit centres (boundary excluded) from the
// same units of the reference design.
void tunnelingObjectiveCallback(int n, int j, const double* x, double* value, void* building);
// Constraint j of the tunneling problem. A j beyond the last prints
// "ERROR: Constraint referenced beyond array bounds\n\tconstraint() in
// problemDefinition\n" and gives 0.
void tunnelingConstraintCallback(int n, int j, const double* x, double* value, void* building);

// The constraint that solver number j names in the normal problem, or null.
const Constraint* normalProblemConstraint(const Building& b, int j);

// Called before each evaluation of a run's objective or constraints, when
// set (a null test otherwise): an interactive program hands its window its
// events there, so a long run does not freeze the window. It must leave the
// design alone. One for the process, because the solver's callbacks see only
// the building.
struct EvaluationHook {
  void (*call)(void* data) = nullptr;
  // Asked at the solver's and the restoration's safe points, when set: true
  // ends the run early (RunStatus Stopped) with the design at the last
  // accepted iterate. The program's stop request (Esc) answers here.
  bool (*stopRequested)(void* data) = nullptr;
  void* data = nullptr;
};
void setEvaluationHook(EvaluationHook hook);
// The hook's stop test; false when none is set.
bool runStopRequested();

// Constraint counts of the two problems, in the solver's terms.
fsqp::ConstraintCounts normalProblemCounts(const Building& b);
fsqp::ConstraintCounts tunnelingProblemCounts(const Building& b);

}  // namespace planwright
