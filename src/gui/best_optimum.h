// The exploration's best: of the local optima an exploration in the window
// saved as auto files, the feasible one with the lowest objective. When the
// exploration is stopped or switched off, the window shows that one instead
// of the scrambled design the next pass had begun from.
#pragma once

#include "gui/front_end.h"
#include "optimizer/strategies.h"

namespace planwright::gui {

// After an exploration pass: an optimum it saved that breaks no constraint
// and beats the best so far becomes the best.
void noteExplorationPass(FrontEnd& ui, const ExplorationResult& pass);

// Loads the best optimum saved into the design, names it in the status line
// and says so on the console; nothing when no feasible optimum was saved.
// Either way the exploration's best is forgotten.
void showBestOptimum(FrontEnd& ui);

}  // namespace planwright::gui
