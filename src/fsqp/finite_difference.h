// Forward-difference gradients of any FunctionCallback, the gradient routines a
// caller passes when it has no derivatives of its own.
//
//   ∂f_j/∂x_i ≈ (f_j(x + h_i e_i) − f_j(x)) / h_i,
//   h_i = σ_i · max(δ, √ε · max(1, |x_i|)),  σ_i = +1 if x_i ≥ 0, else −1,
//
// with δ the minimum step and ε the machine epsilon. One gradient costs exactly
// n calls of f_j, each with a single variable displaced.
#pragma once

#include "fsqp/callbacks.h"

namespace planwright::fsqp {

// The signed step h_i for a variable at value xi.
double forwardDifferenceStep(double xi, double minimumStep);

// A GradientCallback: the forward-difference gradient above.
void forwardDifferenceGradient(int n, int j, const double* x, double valueAtX, double* gradient,
                               FunctionCallback function, double minimumStep, void* userData);

// The run's two gradient arguments when the problem has no derivatives: the
// same difference rule serves the objective and the constraints.
inline constexpr GradientCallback objectiveForwardDifference = forwardDifferenceGradient;
inline constexpr GradientCallback constraintForwardDifference = forwardDifferenceGradient;

}  // namespace planwright::fsqp
