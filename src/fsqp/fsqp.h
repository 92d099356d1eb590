// Entry point of the feasible SQP solver (Panier & Tits 1993; Lawrence & Tits
// 2001: arc search, Powell-damped BFGS, dual active-set QPs):
//
//   minimise f(x)  subject to  bl ≤ x ≤ bu,
//                              g_j(x) ≤ 0   j = 1..nineq   (1..nineqn nonlinear),
//                              h_j(x) = 0   j = nineq+1..nineq+neq (first neqn nonlinear).
//
// A run first makes its start feasible (projection onto the bounds and linear
// constraints, then a minimax on the nonlinear inequalities; see
// feasibility.h), then iterates from there with every iterate feasible for all
// bounds, linear constraints and nonlinear inequalities and f decreasing
// (mode 1xx with B = 0). Nonlinear equalities are approached from one side
// with adaptive penalties and count as met within epseqn.
//
// Arguments in order: counts (nparam variables; nf objectives, which must be 1;
// nfsr, ncsrl, ncsrn sequentially related sets, which must be 0, with their
// meshPoints unread; nineqn, nineq, neqn, neq as above); mode (see
// input_checks.h); iprint (0 silent, 1 one summary per run, 2–3 also one line
// per iteration); miter, the iteration limit; inform, the outcome code written
// on return (may be null); bigbnd, the magnitude from which a bound is
// infinite; eps, the final norm requirement on d0; epseqn, the tolerance of the
// nonlinear equalities; udelta, the minimum step passed to the gradient
// routines; bl, bu; x (start in, final iterate out); f (f at x out); g (every
// constraint at x out, in the numbering above); lambda (out, nparam + nineq +
// neq + nf entries: bound multipliers, upper minus lower; then one per
// constraint; then the objective's); the objective and constraint callbacks;
// the objective and constraint gradient routines (objectiveForwardDifference and
// constraintForwardDifference of finite_difference.h, or any of the same type);
// and the caller's data pointer, passed to every callback.
//
// The solver keeps no state between runs.
#pragma once

#include "fsqp/callbacks.h"
#include "fsqp/finite_difference.h"
#include "fsqp/summary.h"

namespace planwright::fsqp {

Summary solve(int nparam, int nf, int nfsr, int nineqn, int nineq, int neqn, int neq, int ncsrl,
              int ncsrn, const int* meshPoints, int mode, int iprint, int miter, int* inform,
              double bigbnd, double eps, double epseqn, double udelta, const double* bl,
              const double* bu, double* x, double* f, double* g, double* lambda,
              FunctionCallback objective, FunctionCallback constraints,
              GradientCallback objectiveGradient, GradientCallback constraintGradient,
              void* userData);

// Console texts of the run.
inline constexpr const char* kDescentDirectionFailureMessage =
    "\nError: Failure in constructing d0 !!\n\n";
inline constexpr const char* kInteriorDirectionFailureMessage =
    "\nError: Failure in constructing d1 !!\n\n";
inline constexpr const char* kLargeKktWarning = "Warning: Norm of Kuhn-Tucker vector is large !!\n";
// A normal end whose Kuhn–Tucker vector is longer than this gets the warning.
constexpr double kLargeKktNorm = 0.1;

}  // namespace planwright::fsqp
