// Status names and the one-line report.
#include "fsqp/summary.h"

#include <cstdio>

namespace planwright::fsqp {

// Returns string literals, so the pointer stays valid for the whole run and must not be freed. The
// switch has no default, which lets a compiler warn when a new Status lacks a name.
const char* statusName(Status status) {
  switch (status) {
    case Status::Converged:
      return "Converged";
    case Status::NoLinearFeasiblePoint:
      return "NoLinearFeasiblePoint";
    case Status::NoNonlinearFeasiblePoint:
      return "NoNonlinearFeasiblePoint";
    case Status::IterationLimit:
      return "IterationLimit";
    case Status::LineSearchFailed:
      return "LineSearchFailed";
    case Status::DescentDirectionFailed:
      return "DescentDirectionFailed";
    case Status::InteriorDirectionFailed:
      return "InteriorDirectionFailed";
    case Status::InconsistentInput:
      return "InconsistentInput";
    case Status::IteratesEqual:
      return "IteratesEqual";
    case Status::PenaltyTooLarge:
      return "PenaltyTooLarge";
    case Status::Interrupted:
      return "Interrupted";
  }
  // Reached only by a value outside the enumerators, such as 11 cast to Status.
  return "Unknown";
}

std::string Summary::briefReport() const {
  // snprintf cuts the text at 319 characters and still terminates it. The returned std::string is
  // a copy, so it outlives this local buffer.
  char line[320];
  std::snprintf(line, sizeof line,
                "%s (inform %d): %d iterations (+%d feasibility), %d objective and %d "
                "constraint evaluations, %d gradients, objective %.10g, max violation %.3g",
                statusName(status), inform(), iterations, feasibilityIterations,
                objectiveEvaluations, constraintEvaluations,
                objectiveGradientEvaluations + constraintGradientEvaluations, objective,
                maxViolation);
  return line;
}

}  // namespace planwright::fsqp
