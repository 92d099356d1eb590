#include "gui/mouse.h"

#include <cstdio>
#include <string>

#include "gui/design_changes.h"
#include "gui/drawing_rules.h"

namespace planwright::gui {
namespace {

void moveSelectedUnit(FrontEnd& ui, double dx, double up) {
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

// The eye moves along the ray to the point under the cursor: the view is
// shifted so that point stays under the cursor at the new distance.
void zoomAboutCursor(FrontEnd& ui, int x, int y, double factor) {
  const std::optional<PlanPoint> before = planPointAt(cameraView(ui), x, y);
  ui.cameraDistance = static_cast<float>(ui.cameraDistance * factor);
  const std::optional<PlanPoint> after = planPointAt(cameraView(ui), x, y);
  if (before && after) {
    const double dx = after->x - before->x, dy = after->y - before->y;
    double* v = ui.viewMatrix;
    for (int row = 0; row < 3; ++row) v[12 + row] += v[row] * dx + v[4 + row] * dy;
  }
  ui.postRedisplay();
}

// Shift and a button: the unit under the cursor is selected, and a drag
// works on it; with no unit there the press does nothing.
void beginDirectDrag(FrontEnd& ui, MouseButton button, int x, int y) {
  const std::optional<PlanPoint> at = planPointAt(cameraView(ui), x, y);
  if (!at) return;
  const Building& b = ui.building();
  const int hit = unitAt(b, *at);
  if (hit >= 0 && hit != ui.selectedUnit) {
    clearSelection(ui);
    ui.selectedUnit = hit;
  }
  if (!hasSelection(ui) || ui.work.busy) return;
  DirectDragState& d = ui.direct;
  const Unit& u = *b.units[ui.selectedUnit];
  d.kind = button == LeftButton ? DirectDrag::Move : DirectDrag::Resize;
  d.last = d.pressed = *at;
  d.grip = gripAt(u, *at);
  d.edges = edgesOf(u);
  beginChange(ui, std::string(button == LeftButton ? "move of " : "resize of ") + u.name);
}

void directDragTo(FrontEnd& ui, int x, int y) {
  DirectDragState& d = ui.direct;
  const std::optional<PlanPoint> at = planPointAt(cameraView(ui), x, y);
  if (!at || !hasSelection(ui) || ui.work.busy) return;
  if (d.kind == DirectDrag::Move) {
    moveSelectedUnit(ui, at->x - d.last.x, at->y - d.last.y);
  } else {
    moveGrippedEdges(*ui.building().units[ui.selectedUnit], d.edges, d.grip, at->x - d.pressed.x,
                     at->y - d.pressed.y);
  }
  d.last = *at;
  ui.postRedisplay();
}

}  // namespace

void mouseButton(FrontEnd& ui, MouseButton button, bool pressed, int x, int y, bool shift) {
  if (button == MiddleButton) return;  // the pop-up menu's
  // A press queued while a dialog waited is dropped with the keys; its
  // release still comes through, so no button is left held.
  if (pressed && ui.droppingKeys) return;
  if (button == WheelUp || button == WheelDown) {
    if (pressed)
      zoomAboutCursor(ui, x, y, button == WheelUp ? kWheelZoomFactor : 1 / kWheelZoomFactor);
    return;
  }
  bool& down = button == LeftButton ? ui.leftButtonDown : ui.rightButtonDown;
  down = pressed;
  if (pressed) {
    ui.lastMouseX = x;
    ui.lastMouseY = y;
    if (shift && ui.direct.kind == DirectDrag::None) {
      beginDirectDrag(ui, button, x, y);
      ui.postRedisplay();
    } else if (ui.direct.kind == DirectDrag::None) {
      beginDrag(ui, button);
    }
  } else {
    if (!ui.leftButtonDown && !ui.rightButtonDown) ui.direct.kind = DirectDrag::None;
    endChange(ui);
  }
}

void mouseMotion(FrontEnd& ui, int x, int y) {
  if (ui.direct.kind != DirectDrag::None) {
    directDragTo(ui, x, y);
    ui.lastMouseX = x;
    ui.lastMouseY = y;
    return;
  }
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

void arrowKeyPressed(FrontEnd& ui, ArrowKey key, bool shift) {
  if (ui.droppingKeys) {
    ++ui.droppedKeys;
    return;
  }
  if (!hasSelection(ui)) return;
  if (ui.work.busy) {
    std::printf("\n\nBusy: press Esc to stop first.");
    return;
  }
  const double step = shift ? kFineNudgeFeet : kNudgeFeet;
  const double dx = key == ArrowKey::Left ? -step : key == ArrowKey::Right ? step : 0;
  const double dy = key == ArrowKey::Down ? -step : key == ArrowKey::Up ? step : 0;
  beginChange(ui, std::string("nudge of ") + ui.building().units[ui.selectedUnit]->name);
  moveSelectedUnit(ui, dx, dy);
  endChange(ui);
  ui.postRedisplay();
}

}  // namespace planwright::gui
