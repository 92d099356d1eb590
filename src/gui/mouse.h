// Mouse drags: with a unit selected the left button moves it and the right
// button resizes it; with none, they zoom and pan or rotate and roll the
// view. One pixel is one foot, or one degree, whatever the zoom.
#pragma once

#include "gui/front_end.h"

namespace planwright::gui {

enum MouseButton { LeftButton, MiddleButton, RightButton };

void mouseButton(FrontEnd& ui, MouseButton button, bool pressed, int x, int y);
// A move with a button held, to window pixel (x, y) (y grows downward).
void mouseMotion(FrontEnd& ui, int x, int y);

}  // namespace planwright::gui
