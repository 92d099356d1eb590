#include "gui/mouse.h"

#include <string>

#include "gui/design_changes.h"
#include "gui/drawing_rules.h"

namespace planwright::gui {
namespace {

void moveSelectedUnit(FrontEnd& ui, int dx, int up) {
  Building& b = ui.building();
  Unit* selected = b.units[ui.selectedUnit].get();
  selected->x += dx;
  selected->y += up;
  if (ui.groupMode) {
    for (int i = 0; i < b.unitCount; ++i) {
      Unit* u = b.units[i].get();
      if (u == selected || !isGrouped(u, selected)) continue;
      u->x += dx;
      u->y += up;
    }
  }
  if (ui.accesswayMode != 0) return;
  // Accessways of the dragged unit collapse onto the midpoint of their ends,
  // where the optimizer will open them again.
  for (int i = 0; i < b.unitCount; ++i) {
    Unit* u = b.units[i].get();
    if (u == selected || u->kind != Accessway) continue;
    if (u->endA == selected || u->endB == selected) u->collapseBetweenEnds();
  }
}

// Grows or shrinks the unit symmetrically about its reference point; an axis
// whose size would become negative is left alone.
void resizeSelectedUnit(FrontEnd& ui, int dx, int up) {
  Unit* u = ui.building().units[ui.selectedUnit].get();
  const double east = u->eastExtent + dx;
  const double west = u->westExtent + dx;
  if (east + west >= 0) {
    u->eastExtent = east;
    u->westExtent = west;
  }
  const double north = u->northExtent + up;
  const double south = u->southExtent + up;
  if (north + south >= 0) {
    u->northExtent = north;
    u->southExtent = south;
  }
}

// A drag of the selected unit, from button down to the last button up, is
// one undo step named after what the first button does.
void beginDrag(FrontEnd& ui, MouseButton button) {
  if (!hasSelection(ui) || ui.work.busy) return;
  const Unit& u = *ui.building().units[ui.selectedUnit];
  beginChange(ui, std::string(button == LeftButton ? "move of " : "resize of ") + u.name);
}

}  // namespace

void mouseButton(FrontEnd& ui, MouseButton button, bool pressed, int x, int y) {
  if (button == MiddleButton) return;  // the pop-up menu's
  bool& down = button == LeftButton ? ui.leftButtonDown : ui.rightButtonDown;
  down = pressed;
  if (pressed) {
    ui.lastMouseX = x;
    ui.lastMouseY = y;
    beginDrag(ui, button);
  } else {
    endChange(ui);
  }
}

void mouseMotion(FrontEnd& ui, int x, int y) {
  const int dx = x - ui.lastMouseX;
  const int up = ui.lastMouseY - y;  // window y grows downward, model y northward
  ui.panX = ui.panY = 0;
  ui.spinX = ui.spinY = ui.spinZ = 0;
  // While long work runs the design is the work's: drags move the view only.
  const bool selected = hasSelection(ui) && !ui.work.busy;
  if (selected && (ui.leftButtonDown || ui.rightButtonDown)) {
    beginDrag(ui, ui.leftButtonDown ? LeftButton : RightButton);  // an undo may have closed it
  }
  if (ui.leftButtonDown && selected) moveSelectedUnit(ui, dx, up);
  if (ui.rightButtonDown && selected) resizeSelectedUnit(ui, dx, up);
  if (ui.navigationMode == NavigationMode::ZoomPan) {
    if (ui.rightButtonDown) {
      ui.panX = static_cast<float>(dx);
      ui.panY = static_cast<float>(up);
    }
    if (ui.leftButtonDown) ui.cameraDistance -= static_cast<float>(dx);
  } else if (ui.navigationMode == NavigationMode::Rotate) {
    if (ui.leftButtonDown) {
      ui.spinY = static_cast<float>(dx);
      ui.spinX = static_cast<float>(y - ui.lastMouseY);
    }
    if (ui.rightButtonDown) ui.spinZ = static_cast<float>(dx);
  }
  ui.lastMouseX = x;
  ui.lastMouseY = y;
  ui.postRedisplay();
}

}  // namespace planwright::gui
