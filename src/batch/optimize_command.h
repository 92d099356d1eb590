// planwright-batch optimize and explore: the optimizer's strategies without
// a window.
#pragma once

#include "batch/command_line.h"

namespace planwright::batch {

// Exit status: 0 the result violates no constraint, 1 it does, 2 bad input.
int runOptimize(const CommandLine& line);
// Exit status: 0, or 2 for a design that cannot be loaded.
int runExplore(const CommandLine& line);

}  // namespace planwright::batch
