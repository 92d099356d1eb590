#include "gui/camera.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>

#include "gui/status_line.h"

namespace planwright::gui {

void setupCamera(FrontEnd& ui) {
  glLoadIdentity();
  glTranslatef(ui.panX, ui.panY, 0);
  glRotatef(ui.spinX, 1, 0, 0);
  glRotatef(ui.spinY, 0, 1, 0);
  glRotatef(ui.spinZ, 0, 0, 1);
  glMultMatrixd(ui.viewMatrix);
  glGetDoublev(GL_MODELVIEW_MATRIX, ui.viewMatrix);
  ui.panX = ui.panY = 0;
  ui.spinX = ui.spinY = ui.spinZ = 0;

  glLoadIdentity();
  gluLookAt(0, 0, ui.cameraDistance, 0, 0, 0, 0, 1, 0);
  glMultMatrixd(ui.viewMatrix);
}

namespace {

constexpr double kFitMargin = 1.1;   // the plan fills this much less than the window
constexpr float kNearestFit = 1.0f;  // feet: a plan of points is still seen from above
constexpr double kDegreesToRadians = 3.14159265358979323846 / 180.0;

}  // namespace

void fitView(FrontEnd& ui) {
  const Building& b = shownBuilding(ui);
  if (b.unitCount == 0) return;
  double west = b.units[0]->westEdge(), east = b.units[0]->eastEdge();
  double south = b.units[0]->southEdge(), north = b.units[0]->northEdge();
  for (int i = 1; i < b.unitCount; ++i) {
    const Unit& u = *b.units[i];
    west = std::min(west, u.westEdge());
    east = std::max(east, u.eastEdge());
    south = std::min(south, u.southEdge());
    north = std::max(north, u.northEdge());
  }
  planView(ui);
  const double halfHeight = std::tan(kFieldOfViewDegrees / 2 * kDegreesToRadians);
  const double aspect =
      ui.windowHeight > 0 ? static_cast<double>(ui.windowWidth) / ui.windowHeight : 1.0;
  // The plan fits the part of the window above the status line.
  const int band = ui.statusLineShown ? kStatusLineHeight : 0;
  const double above = ui.windowHeight > band ? ui.windowHeight - band : ui.windowHeight;
  const double shown = ui.windowHeight > 0 ? above / ui.windowHeight : 1.0;
  const double distance = std::max((north - south) / 2 / (halfHeight * shown),
                                   (east - west) / 2 / (halfHeight * aspect));
  ui.cameraDistance = std::max(kNearestFit, static_cast<float>(distance * kFitMargin));
  // Centred on that part: the plan's centre sits half the band above the
  // window's centre.
  const double feetPerPixel =
      ui.windowHeight > 0 ? 2 * ui.cameraDistance * halfHeight / ui.windowHeight : 0.0;
  ui.viewMatrix[12] = -(west + east) / 2;
  ui.viewMatrix[13] = -(south + north) / 2 + (ui.windowHeight - above) / 2 * feetPerPixel;
}

void reshapeWindow(int width, int height) {
  glViewport(0, 0, width, height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  const double aspect = height > 0 ? static_cast<double>(width) / height : 1.0;
  gluPerspective(kFieldOfViewDegrees, aspect, kNearPlane, kFarPlane);
}

}  // namespace planwright::gui
