// The camera: the projection set on reshape, and the view each frame folds
// the pending drag increments into.
#pragma once

#include "gui/front_end.h"

namespace planwright::gui {

constexpr double kFieldOfViewDegrees = 40;
constexpr double kNearPlane = 0.5;
constexpr double kFarPlane = 1000;

// With the modelview matrix current: applies the pending pan and spins, in
// screen axes, on top of the accumulated view, then places the eye.
void setupCamera(FrontEnd& ui);
void reshapeWindow(int width, int height);

// Key F: the plan from above, centred on the units and as close as the
// window's size lets every unit show.
void fitView(FrontEnd& ui);

}  // namespace planwright::gui
