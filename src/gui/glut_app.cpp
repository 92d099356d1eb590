#include "gui/glut_app.h"

#include <GL/freeglut.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "gui/camera.h"
#include "gui/console_dialogs.h"
#include "gui/floorplan_drawing.h"
#include "gui/front_end.h"
#include "gui/glut_menus.h"
#include "gui/idle_step.h"
#include "gui/keyboard.h"
#include "gui/long_work.h"
#include "gui/mouse.h"

// Last: Xlib's macros (None, Bool, Status) would clash with the names above.
#include <GL/glx.h>
#include <X11/Xlib.h>

namespace planwright::gui {
namespace {

constexpr int kWindowSize = 600;
constexpr int kWindowPosition = 100;

// Console output reaches a pipe (a terminal multiplexer, a test) as soon as
// each callback has run: prompts end without a line break.
void flushConsole() {
  std::fflush(stdout);
}

void idleCallback();

// At rest the window takes no idle passes, so GLUT's loop sleeps until an
// event comes: idle passes run only while they have work.
void takeIdlePassesIfDue() {
  const bool due = workWaiting(programFrontEnd()) || menuRebuildWaiting();
  glutIdleFunc(due ? idleCallback : nullptr);
}

void idleCallback() {
  FrontEnd& ui = programFrontEnd();
  rebuildMenusIfDue(ui);
  idleStep(ui);
  flushConsole();
  takeIdlePassesIfDue();
}

void keyboardCallback(unsigned char key, int /*x*/, int /*y*/) {
  keyPressed(programFrontEnd(), key);
  flushConsole();
  takeIdlePassesIfDue();
}

void displayCallback() {
  displayFrame(programFrontEnd());
  takeIdlePassesIfDue();
}

void reshapeCallback(int width, int height) {
  FrontEnd& ui = programFrontEnd();
  ui.windowWidth = width;
  ui.windowHeight = height;
  reshapeWindow(width, height);
}

void mouseCallback(int button, int state, int x, int y) {
  MouseButton which = MiddleButton;
  if (button == GLUT_LEFT_BUTTON) which = LeftButton;
  if (button == GLUT_RIGHT_BUTTON) which = RightButton;
  mouseButton(programFrontEnd(), which, state == GLUT_DOWN, x, y);
  takeIdlePassesIfDue();
}

void motionCallback(int x, int y) {
  mouseMotion(programFrontEnd(), x, y);
}

// Who reports GLUT's fatal errors, and what to do about a missing display.
struct FailureReport {
  const char* programName = "planwright";
  const char* noDisplayHint = "set DISPLAY, or run under Xvfb";
};

FailureReport& failureReport() {
  static FailureReport report;
  return report;
}

// GLUT's fatal errors end the program; the usual one, no display, gets a
// line that says what to do about it.
void glutFailure(const char* format, va_list args) {
  const FailureReport& report = failureReport();
  char message[512];
  std::vsnprintf(message, sizeof message, format, args);
  if (std::strstr(message, "open display") != nullptr) {
    const char* display = std::getenv("DISPLAY");
    std::fprintf(stderr,
                 "%s: cannot open the display \"%s\": the graphics window needs an X display "
                 "(%s)\n",
                 report.programName, display != nullptr ? display : "", report.noDisplayHint);
  } else {
    std::fprintf(stderr, "%s: %s\n", report.programName, message);
  }
  std::fflush(stdout);
  std::exit(EXIT_FAILURE);
}

// Closing the window from outside ends the program as key x does. A window
// manager's close button asks first (WM_DELETE_WINDOW): freeglut then leaves
// its loop. A window destroyed outright (xdotool windowclose) is noticed by
// the X errors of drawing into it, or, since a window at rest draws nothing,
// of asking for its attributes now and then: the first leaves the loop, the
// rest of that pass's errors are expected and ignored.
constexpr int kGlxBadDrawable = 2;  // GLXBadDrawable of the GLX protocol, from its error base

struct WindowWatch {
  Window window = 0;
  XErrorHandler previous = nullptr;
  bool gone = false;
  int glxErrorBase = -1;  // GLX's errors are numbered from here
};

WindowWatch& windowWatch() {
  static WindowWatch watch;
  return watch;
}

int onXError(Display* display, XErrorEvent* error) {
  WindowWatch& watch = windowWatch();
  const int code = error->error_code;
  const bool ours = error->resourceid == watch.window &&
                    (code == BadWindow || code == BadDrawable ||
                     (watch.glxErrorBase >= 0 && code == watch.glxErrorBase + kGlxBadDrawable));
  if (ours && !watch.gone) {
    watch.gone = true;
    glutLeaveMainLoop();
  }
  if (watch.gone) return 0;
  return watch.previous != nullptr ? watch.previous(display, error) : 0;
}

// Two round trips to the server a second: nothing next to a frame, and a
// destroyed window ends the program within half a second.
constexpr int kWindowCheckMilliseconds = 500;

void checkWindowStillThere(int) {
  WindowWatch& watch = windowWatch();
  if (watch.gone) return;
  XWindowAttributes attributes;
  // A window that is gone answers with BadWindow, which onXError takes.
  XGetWindowAttributes(glXGetCurrentDisplay(), watch.window, &attributes);
  glutTimerFunc(kWindowCheckMilliseconds, checkWindowStillThere, 0);
}

void watchForWindowClose() {
  glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_GLUTMAINLOOP_RETURNS);
  WindowWatch& watch = windowWatch();
  watch.window = glXGetCurrentDrawable();
  int eventBase = 0;
  if (!glXQueryExtension(glXGetCurrentDisplay(), &watch.glxErrorBase, &eventBase)) {
    watch.glxErrorBase = -1;
  }
  watch.previous = XSetErrorHandler(onXError);
  glutTimerFunc(kWindowCheckMilliseconds, checkWindowStillThere, 0);
}

void installHooks(FrontEnd& ui) {
  ui.hooks.postRedisplay = [] { glutPostRedisplay(); };
  ui.hooks.detachMenu = [] { detachMenu(); };
  ui.hooks.rebuildMenus = [&ui] { rebuildMenus(ui); };
  ui.hooks.setLighting = [](bool on) { on ? glEnable(GL_LIGHTING) : glDisable(GL_LIGHTING); };
  ui.hooks.exitProgram = [](int status) {
    std::fflush(stdout);
    std::exit(status);
  };
  ui.hooks.runTopologySearch = [&ui] { runWatchedTopologySearch(ui); };
  ui.hooks.processEvents = [] { glutMainLoopEvent(); };
  ui.hooks.workChanged = [] { takeIdlePassesIfDue(); };
  watchFeasibleSqpRuns(ui);
}

}  // namespace

void reportGlutFailuresAs(const char* programName, const char* noDisplayHint) {
  failureReport() = {programName, noDisplayHint};
  glutInitErrorFunc(glutFailure);
}

void printBanner() {
  std::printf(
      "\n\n\n Planwright"
      "\n --------------------------------------"
      "\n Design has goals that can be measured and goals that cannot. Planwright"
      "\n optimizes the measurable aspects of a floor-plan layout (energy cost,"
      "\n wasted space, hall size) while you, the designer, keep control of the"
      "\n global decisions. It is meant for quick exploration of alternatives in"
      "\n conceptual design."
      "\n\n\n Instructions"
      "\n ------------"
      "\n The purple rectangle represents the external bounds of the building layout."
      "\n Use the left and right mouse buttons to navigate and manipulate."
      "\n Use the middle mouse button to bring up the main menu."
      "\n Press \"H\" for a list of keyboard commands.\n\n\n"
      "\n\n For an example layout, press \"e\" on the graphics screen.");
}

void initGraphics() {
  glClearColor(1, 1, 1, 1);
  glShadeModel(GL_FLAT);
  const GLfloat diffuse[] = {0.7f, 0.7f, 0.7f, 1.0f};
  const GLfloat ambient[] = {0.5f, 0.5f, 0.5f, 1.5f};
  const GLfloat specular[] = {1, 1, 1, 1};
  const GLfloat position[] = {0, 0, 0, 1};  // at the eye: the modelview is the identity
  glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
  glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
  glLightfv(GL_LIGHT0, GL_SPECULAR, specular);
  glLightfv(GL_LIGHT0, GL_POSITION, position);
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
  glEnable(GL_COLOR_MATERIAL);
  glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 1);
  glEnable(GL_DEPTH_TEST);
  glPolygonMode(GL_BACK, GL_LINE);
  glPolygonMode(GL_FRONT, GL_FILL);
  printBanner();
}

void runFrontEnd(int argc, char** argv) {
  FrontEnd& ui = programFrontEnd();
  installHooks(ui);
  glutInitErrorFunc(glutFailure);  // before glutInit, which opens the display
  glutInit(&argc, argv);
  glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
  glutInitWindowSize(kWindowSize, kWindowSize);
  glutInitWindowPosition(kWindowPosition, kWindowPosition);
  const int window = glutCreateWindow(argv[0]);
  initGraphics();
  buildMenus(ui, window);
  glutIdleFunc(idleCallback);
  glutKeyboardFunc(keyboardCallback);
  glutDisplayFunc(displayCallback);
  glutReshapeFunc(reshapeCallback);
  glutMouseFunc(mouseCallback);
  glutMotionFunc(motionCallback);
  watchForWindowClose();
  flushConsole();
  glutMainLoop();
  // Only a closed window ends the loop.
  std::printf("%s", kClosingBanner);
  std::fflush(stdout);
  std::exit(EXIT_SUCCESS);
}

}  // namespace planwright::gui
