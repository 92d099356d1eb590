// One iteration of the feasible SQP method after its d0 program: the interior
// direction d1, the combined direction d, the arc correction d̃ at x + d, the arc
// search (or x + d itself, where it passes the search's test and the corrected
// full step does not), and then the gradients at the new iterate with the BFGS
// update of H.
// Shared by the feasibility phase and the main phase, which differ only in
// their PhaseModel and arc-search reference.
#pragma once

#include <Eigen/Dense>
#include <string>

#include "fsqp/arc_search.h"
#include "fsqp/linear_set.h"
#include "fsqp/phase_model.h"
#include "fsqp/search_direction.h"

namespace planwright::fsqp {

enum class StepStatus { Taken, InteriorDirectionFailed, LineSearchFailed };

struct StepResult {
  StepStatus status = StepStatus::LineSearchFailed;
  std::string message;  // the QP's message when d1 failed
  double step = 0.0;
  int trials = 0;
  double directionNorm = 0.0;  // ‖d‖
  Direction interior;          // the d1 program, a guess for the next iteration's
};

// From `point` and its d0 program, finds the next iterate; on Taken `next`
// holds its values (gradients follow in completeStep, which a phase may skip
// when it stops there). `previousInterior` (may be null) is the d1 program of
// the iteration before.
StepResult searchStep(PhaseModel& model, const LinearSet& linear, const PointData& point,
                      const Direction& d0, const FactoredHessian& H, double reference, double floor,
                      PointData& next, const Direction* previousInterior = nullptr);

// Differentiates `next` and updates H from the Lagrangian difference with d0's
// multipliers.
void completeStep(PhaseModel& model, const PointData& point, const DirectionMultipliers& m,
                  PointData& next, FactoredHessian& H);

}  // namespace planwright::fsqp
