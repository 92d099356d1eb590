// Consistency checks of a run's problem and options, and the outcome of a
// run that they reject.
#pragma once

#include <string>
#include <vector>

#include "fsqp/options.h"
#include "fsqp/problem.h"
#include "fsqp/summary.h"

namespace planwright::fsqp {

// One console line ("Error: …\n") per failed check; empty when consistent.
// x is the start (problem.variables entries).
std::vector<std::string> inputCheckMessages(const Problem& problem, const Options& options,
                                            const double* x);

// "Error: " + the formatted text + "\n", the form of every check message.
std::string checkMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The InconsistentInput outcome of the messages, printed unless printLevel is 0.
Summary inconsistentInput(const std::vector<std::string>& messages, int printLevel);

// Printed after the check messages of an inconsistent run.
inline constexpr const char* kInconsistentInputMessage =
    "Error: Input parameters are not consistent.\n";

}  // namespace planwright::fsqp
