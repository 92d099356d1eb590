// The function types through which the solver sees a problem: numbered smooth
// functions of x in R^n, evaluated by plain function pointers with the caller's
// data pointer passed through untouched.
#pragma once

namespace planwright::fsqp {

// Writes function j (numbered from 1) of the problem at x[0..n-1] into *value.
using FunctionCallback = void (*)(int n, int j, const double* x, double* value, void* userData);

// Writes the gradient of function j at x into gradient[0..n-1].
//   valueAtX     function j at x, already known to the solver (saves one call);
//   function     the callback that evaluates function j;
//   minimumStep  lower limit of a difference step, for routines that difference.
// A routine that knows which variables function j reads may skip the others.
using GradientCallback = void (*)(int n, int j, const double* x, double valueAtX, double* gradient,
                                  FunctionCallback function, double minimumStep, void* userData);

}  // namespace planwright::fsqp
