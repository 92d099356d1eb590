// The outcome of one solver run: a named status with the numeric inform code
// of the run contract, a message, and the counts and feasibility facts from
// which a caller derives its own reports.
#pragma once

#include <string>
#include <vector>

namespace planwright::fsqp {

// Values are the inform codes.
enum class Status {
  Converged = 0,                 // ‖d0‖ ≤ eps and every nonlinear equality within epseqn
  NoLinearFeasiblePoint = 1,     // bounds and linear constraints have no common point
  NoNonlinearFeasiblePoint = 2,  // the feasibility phase stalled above 0
  IterationLimit = 3,
  LineSearchFailed = 4,         // the step fell below machine precision
  DescentDirectionFailed = 5,   // the d0 program failed
  InteriorDirectionFailed = 6,  // the d1 program failed
  InconsistentInput = 7,
  IteratesEqual = 8,
  PenaltyTooLarge = 9,  // a penalty parameter exceeded bigbnd
  Interrupted = 10,     // Options::shouldStop asked the run to end
};

constexpr int informOf(Status status) {
  return static_cast<int>(status);
}
const char* statusName(Status status);

struct Summary {
  Status status = Status::InconsistentInput;
  std::string message;

  int iterations = 0;                     // main-phase iterations (at most miter)
  int feasibilityIterations = 0;          // iterations of the minimax feasibility phase
  int objectiveEvaluations = 0;           // objective callback calls by the solver itself
  int constraintEvaluations = 0;          // constraint callback calls by the solver itself
  int objectiveGradientEvaluations = 0;   // calls of the objective gradient routine
  int constraintGradientEvaluations = 0;  // calls of the constraint gradient routine

  // The start satisfied every bound, linear constraint (to machine precision)
  // and nonlinear inequality.
  bool startFeasible = false;
  // The start was not feasible and the run reached a point that is.
  bool feasiblePointGenerated = false;
  // Largest violation at the final x of a bound, an inequality (its positive
  // part) or an equality (its absolute value).
  double maxViolation = 0.0;
  double objective = 0.0;      // f at the final x
  double kktNorm = 0.0;        // ‖∇ₓL‖ at the final x with the last d0 multipliers
  double directionNorm = 0.0;  // ‖d0‖ of the last d0 program

  // Every constraint at the final x, in the problem's numbering.
  std::vector<double> constraintValues;
  // n bound multipliers (upper minus lower), one per constraint, then the
  // objective's; all 0 when the run ended without a d0 program at its end.
  std::vector<double> multipliers;

  // The numeric code of the status: derived, so the two cannot disagree.
  int inform() const { return informOf(status); }
  bool converged() const { return status == Status::Converged; }
  // One line: status, iterations, evaluations, objective, violation.
  std::string briefReport() const;
};

}  // namespace planwright::fsqp
