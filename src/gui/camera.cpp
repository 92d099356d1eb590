#include "gui/camera.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>

#include "gui/status_line.h"

namespace planwright::gui {

namespace {

// Depth that the building's far side may reach beyond the far plane's
// distance, and its near side inside the near plane's, before they clip.
constexpr double kDepthMargin = 1.05;

void setPerspective(double aspect, ClipPlanes planes) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(kFieldOfViewDegrees, aspect, planes.nearPlane, planes.farPlane);
}

double aspectOf(int width, int height) {
  return height > 0 ? static_cast<double>(width) / height : 1.0;
}

// The box the building's units fill: their edges, and their walls' height.
struct PlanExtent {
  double west, east, south, north, top;
};

PlanExtent extentOf(const Building& b) {
  PlanExtent e{b.units[0]->westEdge(), b.units[0]->eastEdge(), b.units[0]->southEdge(),
               b.units[0]->northEdge(), 0.0};
  for (int i = 0; i < b.unitCount; ++i) {
    const Unit& u = *b.units[i];
    e.west = std::min(e.west, u.westEdge());
    e.east = std::max(e.east, u.eastEdge());
    e.south = std::min(e.south, u.southEdge());
    e.north = std::max(e.north, u.northEdge());
    e.top = std::max(e.top, u.wallHeight);
  }
  return e;
}

}  // namespace

ClipPlanes clipPlanesFor(const Building& b, const double* viewMatrix, double cameraDistance) {
  if (b.unitCount == 0) return {};
  const PlanExtent e = extentOf(b);
  // The eye looks down -z from cameraDistance: a point's depth is the
  // distance less its z in view coordinates, so the extremes are corners.
  double nearest = HUGE_VAL, farthest = -HUGE_VAL;
  for (double x : {e.west, e.east})
    for (double y : {e.south, e.north})
      for (double z : {0.0, e.top}) {
        const double viewZ =
            viewMatrix[2] * x + viewMatrix[6] * y + viewMatrix[10] * z + viewMatrix[14];
        const double depth = cameraDistance - viewZ;
        nearest = std::min(nearest, depth);
        farthest = std::max(farthest, depth);
      }
  ClipPlanes planes;
  if (!(farthest * kDepthMargin > kFarPlane)) return planes;
  planes.farPlane = farthest * kDepthMargin;
  const double inProportion = planes.farPlane * (kNearPlane / kFarPlane);
  planes.nearPlane = std::max(kNearPlane, std::min(inProportion, nearest / kDepthMargin));
  return planes;
}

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

  setPerspective(aspectOf(ui.windowWidth, ui.windowHeight),
                 clipPlanesFor(shownBuilding(ui), ui.viewMatrix, ui.cameraDistance));
  glMatrixMode(GL_MODELVIEW);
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
  const PlanExtent e = extentOf(b);
  planView(ui);
  const double halfHeight = std::tan(kFieldOfViewDegrees / 2 * kDegreesToRadians);
  const double aspect = aspectOf(ui.windowWidth, ui.windowHeight);
  // The plan fits the part of the window above the status line.
  const int band = ui.statusLineShown ? kStatusLineHeight : 0;
  const double above = ui.windowHeight > band ? ui.windowHeight - band : ui.windowHeight;
  const double shown = ui.windowHeight > 0 ? above / ui.windowHeight : 1.0;
  const double distance = std::max((e.north - e.south) / 2 / (halfHeight * shown),
                                   (e.east - e.west) / 2 / (halfHeight * aspect));
  ui.cameraDistance = std::max(kNearestFit, static_cast<float>(distance * kFitMargin));
  // Centred on that part: the plan's centre sits half the band above the
  // window's centre.
  const double feetPerPixel =
      ui.windowHeight > 0 ? 2 * ui.cameraDistance * halfHeight / ui.windowHeight : 0.0;
  ui.viewMatrix[12] = -(e.west + e.east) / 2;
  ui.viewMatrix[13] = -(e.south + e.north) / 2 + (ui.windowHeight - above) / 2 * feetPerPixel;
}

void reshapeWindow(int width, int height) {
  glViewport(0, 0, width, height);
  // Each frame sets the planes for what it shows (setupCamera).
  setPerspective(aspectOf(width, height), ClipPlanes{});
}

}  // namespace planwright::gui
