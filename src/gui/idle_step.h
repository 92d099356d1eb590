// The idle pass that drives the optimizer between frames.
#pragma once

#include "gui/front_end.h"

namespace planwright::gui {

// Once a frame has been drawn: optimizing rounds, a state-machine step, or
// a pass of the strategic exploration, as the switches say. Always asks for
// a redraw, so the window is redrawn continuously.
void idleStep(FrontEnd& ui);

}  // namespace planwright::gui
