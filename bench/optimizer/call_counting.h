// Instrumented layout callbacks: the optimizer's own objective, constraint
// and gradient routines, wrapped to count every callback call and to record
// the iterates. The wrappers pass the Building through as the user data
// unchanged, because the skipping gradient routines read the design's
// structure from it; the counts therefore live in one process-wide record,
// which the single-threaded benchmark resets before each measured run.
#pragma once

#include <vector>

#include "fsqp/callbacks.h"

namespace planwright::bench {

struct CallRecord {
  long objectiveCalls = 0;   // objective callback, difference calls included
  long constraintCalls = 0;  // constraint callback, difference calls included
  // One copy of x per objective-gradient request: both solvers ask for the
  // objective gradient once per accepted iterate.
  std::vector<std::vector<double>> iterates;
  bool recordIterates = false;

  long totalCalls() const { return objectiveCalls + constraintCalls; }
};

CallRecord& callRecord();
// Clears the counts and iterates; recordIterates as given.
void resetCallRecord(bool recordIterates);

// objectiveCallback and constraintCallback, counted.
void countedObjective(int n, int j, const double* x, double* value, void* callbackData);
void countedConstraint(int n, int j, const double* x, double* value, void* callbackData);

// objectiveGradientSkipping, with x recorded first as an iterate.
void recordingObjectiveGradient(int n, int j, const double* x, double valueAtX, double* gradient,
                                fsqp::FunctionCallback function, double minimumStep,
                                void* callbackData);

// Stores x as an iterate, if iterates are being recorded.
void recordIterate(int n, const double* x);

}  // namespace planwright::bench
