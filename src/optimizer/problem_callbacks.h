// The normal and the tunneling problem as solver callbacks. Each call hands
// the run's evaluation hook its turn, writes the trial vector into the
// building and evaluates the building's own objectives and constraints;
// no value is cached (only which vector was written, for the gradients). The user data of every
// callback is a CallbackData.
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
#include "optimizer/design_vector.h"

namespace planwright {

class Building;
class Constraint;

// Called before each evaluation of a run's objective or constraints, when
// set: an interactive program hands its window its events there, so a long
// run does not freeze the window. It must leave the design alone. A run is
// given its hook; none by default.
struct EvaluationHook {
  void (*call)(void* data) = nullptr;
  // Asked at the solver's and the restoration's safe points, when set: true
  // ends the run early (RunStatus Stopped) with the design at the last
  // accepted iterate. The program's stop request (Esc) answers here.
  bool (*stopRequested)(void* data) = nullptr;
  void* data = nullptr;

  void beforeEvaluation() const {
    if (call != nullptr) call(data);
  }
  // The stop test; false when none is set.
  bool stopAsked() const { return stopRequested != nullptr && stopRequested(data); }
};

// The user data of the callbacks and gradient routines of both problems.
struct CallbackData {
  CallbackData() = default;
  // Sized for the design as it stands: the run's evaluations allocate nothing.
  CallbackData(Building* b, const EvaluationHook* h = nullptr);

  Building* building = nullptr;
  const EvaluationHook* hook = nullptr;  // null: none
  // Where each unit's variables stand, for the gradient routines that
  // displace single fields.
  DesignBlocks blocks;
  // What the callbacks last wrote: the gradient routines write x only when
  // the building does not hold it already.
  HeldDesign held;
};

// The building behind a callback's user data.
Building& buildingOf(void* callbackData);

// The weighted objective of the active objectives.
void objectiveCallback(int n, int j, const double* x, double* value, void* callbackData);
// Constraint j of the normal problem; a j beyond the last stops the program
// with "j <= 0".
void constraintCallback(int n, int j, const double* x, double* value, void* callbackData);
// Minus the summed distance of the unit centres (boundary excluded) from the
// same units of the reference design.
void tunnelingObjectiveCallback(int n, int j, const double* x, double* value, void* callbackData);
// Constraint j of the tunneling problem. A j beyond the last prints
// "ERROR: Constraint referenced beyond array bounds\n\tconstraint() in
// problemDefinition\n" and gives 0.
void tunnelingConstraintCallback(int n, int j, const double* x, double* value, void* callbackData);

// The constraint that solver number j names in the normal problem, or null.
const Constraint* normalProblemConstraint(const Building& b, int j);

// What solver number j names in the tunneling problem: the evaluation and the
// gradient routines both read the numbering through this one decoding.
struct TunnelingTerm {
  enum Kind {
    TableConstraint,  // a constraint of the building's tables
    ObjectiveBound,   // the objective kept below the reference design's
    CentreEquality,   // the boundary's centre kept where the reference has it
    Beyond,           // past the last number (or below the first)
  };
  Kind kind = Beyond;
  const Constraint* constraint = nullptr;  // TableConstraint only
  int centreAxis = 0;                      // CentreEquality: 0 for x, 1 for y
};
TunnelingTerm tunnelingTermAt(const Building& b, int j);

// A centre equality's value: the boundary's centre less the reference
// design's along the axis (0 for x, 1 for y). Needs the reference design.
double boundaryCentreOffset(const Building& b, int axis);

// Constraint counts of the two problems, in the solver's terms.
fsqp::ConstraintCounts normalProblemCounts(const Building& b);
fsqp::ConstraintCounts tunnelingProblemCounts(const Building& b);

}  // namespace planwright
