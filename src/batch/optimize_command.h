// planwright-batch optimize and explore: the optimizer's strategies without
// a window.
#pragma once

#include "batch/command_line.h"

namespace planwright::batch {

// An explore pass whose optimum lies the same way round as a saved layout
// scrambles harder and searches again, this many times in all, before it
// counts as a repeat: on the example one try a pass found 7 to 11 layouts in
// 20 passes (14 in 100), three tries 12 to 15 in 20, and each try takes
// hundredths of a second there.
constexpr int kExploreTriesPerPass = 3;

// Exit status: 0 the result violates no constraint, 1 it does, 2 bad input,
// 3 a file could not be written (the output, CurrentLayout or FinalLayout).
int runOptimize(const CommandLine& line);
// Exit status: 0, 2 for a design that cannot be loaded, 3 when a file could
// not be written (an auto<N>, CurrentLayout or FinalLayout).
int runExplore(const CommandLine& line);

}  // namespace planwright::batch
