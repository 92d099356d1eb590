// Drawing the building every frame in immediate mode, straight from the
// model: bodies by floor-plan mode, colours by kind, labels in stroke
// font, windows, accessways, and the selection and group highlights.
#pragma once

#include "gui/front_end.h"
#include "gui/status_line.h"

namespace planwright::gui {

// The display callback's work: clear, camera, floor plan, status line,
// swap. Returns the status line the frame showed.
StatusText displayFrame(FrontEnd& ui);
void drawFloorplan(FrontEnd& ui);
// One body as the floor-plan mode says: outline, floor, walls, ceiling.
void drawUnitBox(const FrontEnd& ui, float west, float south, float east, float north,
                 float height);
void drawOutline(float west, float south, float east, float north);

}  // namespace planwright::gui
