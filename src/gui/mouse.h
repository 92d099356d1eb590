// Mouse drags: with a unit selected the left button moves it and the right
// button resizes it; with none, they zoom and pan or rotate and roll the
// view. One pixel is one foot, or one degree, whatever the zoom.
//
// Besides, with Shift held: a click selects the unit under the cursor, a
// left drag moves that unit exactly with the cursor and a right drag moves
// its edge or corner nearest the cursor; the wheel zooms about the cursor;
// the arrow keys nudge the selected unit.
#pragma once

#include "gui/front_end.h"

namespace planwright::gui {

enum MouseButton { LeftButton, MiddleButton, RightButton, WheelUp, WheelDown };

// `shift`: Shift was held when the button went down.
void mouseButton(FrontEnd& ui, MouseButton button, bool pressed, int x, int y, bool shift = false);
// A move with a button held, to window pixel (x, y) (y grows downward).
void mouseMotion(FrontEnd& ui, int x, int y);

enum class ArrowKey { Left, Right, Up, Down };
// Moves the selected unit 1 ft (with Shift 0.1 ft) that way on the plan.
void arrowKeyPressed(FrontEnd& ui, ArrowKey key, bool shift);

// The eye comes this much closer per wheel step towards the cursor.
constexpr double kWheelZoomFactor = 0.9;
constexpr double kNudgeFeet = 1.0;
constexpr double kFineNudgeFeet = 0.1;

}  // namespace planwright::gui
