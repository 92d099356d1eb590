// The camera: the projection, whose depth range each frame fits to the
// building it shows, and the view each frame folds the pending drag
// increments into.
#pragma once

#include "gui/front_end.h"

namespace planwright::gui {

constexpr double kFieldOfViewDegrees = 40;
// The depth range of a view that the shown building lies within.
constexpr double kNearPlane = 0.5;
constexpr double kFarPlane = 1000;

// The distances from the eye at which the projection clips.
struct ClipPlanes {
  double nearPlane = kNearPlane;
  double farPlane = kFarPlane;
};

// The planes for b seen through the view (rigid, column-major) from the
// given distance: kNearPlane and kFarPlane while every part of b lies
// nearer than kFarPlane; beyond, the far plane moves out behind b's far
// side and the near plane with it in proportion, up to b's near side, so
// the depth buffer keeps its precision.
ClipPlanes clipPlanesFor(const Building& b, const double* viewMatrix, double cameraDistance);

// With the modelview matrix current: applies the pending pan and spins, in
// screen axes, on top of the accumulated view, sets the projection for the
// shown building as it is now seen, then places the eye.
void setupCamera(FrontEnd& ui);
void reshapeWindow(int width, int height);

// Key F: the plan from above, centred on the units and as close as the
// window's size lets every unit show.
void fitView(FrontEnd& ui);

}  // namespace planwright::gui
