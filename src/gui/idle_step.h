// The idle pass that drives the optimizer between frames.
#pragma once

#include <string>

#include "gui/front_end.h"

namespace planwright::gui {

// Once a frame has been drawn: optimizing rounds, a state-machine step, or
// a pass of the strategic exploration, as the switches say, as long work
// the window watches; each is one undo step when it changes the design.
// Asks for a redraw only when something ran: with nothing to do the window
// stays as it is.
void idleStep(FrontEnd& ui);

// What an undo of the optimizer's current action calls it.
std::string optimizerActionName(const OptimizerState& s);

}  // namespace planwright::gui
