// Forward-difference gradients of any FunctionCallback, the gradient routines a
// caller passes when it has no derivatives of its own.
//
//   ∂f_j/∂x_i ≈ (f_j(x + h_i e_i) − f_j(x)) / h_i,
//   h_i = σ_i · max(δ, √ε · max(1, |x_i|)),  σ_i = +1 if x_i ≥ 0, else −1,
//
// with δ the minimum step and ε the machine epsilon. One gradient costs exactly
// n calls of f_j, each with a single variable displaced. Routines that skip
// variables a function does not read difference the rest through the same
// quotient below, so their entries equal this routine's bit for bit.
#pragma once

#include "fsqp/callbacks.h"

namespace planwright::fsqp {

// The signed step h_i for a variable at value xi.
double forwardDifferenceStep(double xi, double minimumStep);

// The quotient (f(x + h_i e_i) − f(x)) / h_i along one variable, wherever the
// function reads it from: displaces `variable` (holding x_i) by h_i, takes
// evaluate() as f there, and puts x_i back exactly.
template <typename Evaluate>
double forwardDifferenceQuotient(double& variable, double valueAtX, double minimumStep,
                                 Evaluate&& evaluate) {
  const double xi = variable;
  const double h = forwardDifferenceStep(xi, minimumStep);
  variable = xi + h;
  const double value = evaluate();
  variable = xi;
  return (value - valueAtX) / h;
}

// Entry i of function j's gradient by that quotient, calling `function` at
// trial with trial[i] displaced; trial holds x on entry and again on return.
double forwardDifferenceEntry(int n, int j, double* trial, int i, double valueAtX,
                              FunctionCallback function, double minimumStep, void* userData);

// A GradientCallback: the forward-difference gradient above.
void forwardDifferenceGradient(int n, int j, const double* x, double valueAtX, double* gradient,
                               FunctionCallback function, double minimumStep, void* userData);

// The run's two gradient arguments when the problem has no derivatives: the
// same difference rule serves the objective and the constraints.
inline constexpr GradientCallback objectiveForwardDifference = forwardDifferenceGradient;
inline constexpr GradientCallback constraintForwardDifference = forwardDifferenceGradient;

}  // namespace planwright::fsqp
