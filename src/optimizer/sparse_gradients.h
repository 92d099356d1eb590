// Forward-difference gradients that skip the variables a function provably
// does not read. Each constraint reads only the blocks of its two units; the
// objectives read extents and window lengths but never a reference point.
// Skipped entries are exactly 0, which is what differencing them would give:
// the values equal the full routine's, for far fewer callback calls. Given
// the problems' own callbacks, the routines go further and evaluate in the
// building directly: x written once (not at all when the callbacks have just
// written it), then one field displaced and put back per entry, with the
// same quotients. The building holds x afterwards.
#pragma once

#include "fsqp/callbacks.h"

namespace planwright {

// Gradient routines of the normal problem (user data: a CallbackData).
void objectiveGradientSkipping(int n, int j, const double* x, double valueAtX, double* gradient,
                               fsqp::FunctionCallback function, double minimumStep,
                               void* callbackData);
void constraintGradientSkipping(int n, int j, const double* x, double valueAtX, double* gradient,
                                fsqp::FunctionCallback function, double minimumStep,
                                void* callbackData);

// The tunneling problem's constraint gradients: the table constraints skip as
// above; the objective bound skips like the objective; the centre equalities
// read the boundary alone.
void tunnelingConstraintGradientSkipping(int n, int j, const double* x, double valueAtX,
                                         double* gradient, fsqp::FunctionCallback function,
                                         double minimumStep, void* callbackData);

}  // namespace planwright
