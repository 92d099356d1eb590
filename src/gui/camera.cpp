#include "gui/camera.h"

#include <GL/gl.h>
#include <GL/glu.h>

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

void reshapeWindow(int width, int height) {
  glViewport(0, 0, width, height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  const double aspect = height > 0 ? static_cast<double>(width) / height : 1.0;
  gluPerspective(kFieldOfViewDegrees, aspect, kNearPlane, kFarPlane);
}

}  // namespace planwright::gui
