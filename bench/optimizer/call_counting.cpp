/*
 * Forwards the solver's callbacks to the optimizer's own routines, counting calls and copying
 * iterates into one shared record. A run starts with resetCallRecord, and its figures are read
 * from callRecord afterwards.
 */
#include "call_counting.h"

#include "optimizer/problem_callbacks.h"
#include "optimizer/sparse_gradients.h"

namespace planwright::bench {

CallRecord& callRecord() {
  static CallRecord record;
  return record;
}

// The record outlives each run, so without this the counts would add up across runs.
void resetCallRecord(bool recordIterates) {
  CallRecord& r = callRecord();
  r.objectiveCalls = 0;
  r.constraintCalls = 0;
  r.iterates.clear();
  r.recordIterates = recordIterates;
}

void countedObjective(int n, int j, const double* x, double* value, void* callbackData) {
  ++callRecord().objectiveCalls;
  objectiveCallback(n, j, x, value, callbackData);
}

void countedConstraint(int n, int j, const double* x, double* value, void* callbackData) {
  ++callRecord().constraintCalls;
  constraintCallback(n, j, x, value, callbackData);
}

void recordIterate(int n, const double* x) {
  CallRecord& r = callRecord();
  // The values are copied, so later changes to the solver's x leave the stored iterate alone.
  if (r.recordIterates) r.iterates.emplace_back(x, x + n);
}

void recordingObjectiveGradient(int n, int j, const double* x, double valueAtX, double* gradient,
                                fsqp::FunctionCallback function, double minimumStep,
                                void* callbackData) {
  recordIterate(n, x);
  objectiveGradientSkipping(n, j, x, valueAtX, gradient, function, minimumStep, callbackData);
}

}  // namespace planwright::bench
