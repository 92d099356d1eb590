// planwright-batch optimize and explore: the optimizer's strategies without
// a window.
#pragma once

#include "batch/command_line.h"

namespace planwright::batch {

// Exit status: 0 the result violates no constraint, 1 it does, 2 bad input,
// 3 a file could not be written (the output, CurrentLayout or FinalLayout).
int runOptimize(const CommandLine& line);
// Exit status: 0, 2 for a design that cannot be loaded, 3 when a file could
// not be written (an auto<N>, CurrentLayout or FinalLayout).
int runExplore(const CommandLine& line);

}  // namespace planwright::batch
