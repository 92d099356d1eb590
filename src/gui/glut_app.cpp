#include "gui/glut_app.h"

#include <GL/freeglut.h>
#include <GL/freeglut_ucall.h>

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
#include "gui/work_kept.h"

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

// GLUT's fatal errors end the program; the usual one, no display, gets a
// line that says what to do about it.
void glutFailure(const char* format, va_list args, void* data) {
  const FailureReport& report = *static_cast<const FailureReport*>(data);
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

// Xlib's error handler is handed no data of ours: this one pointer, set
// before the handler is installed, is how it finds the window it watches.
WindowWatch* watchedWindow = nullptr;

int onXError(Display* display, XErrorEvent* error) {
  WindowWatch& watch = *watchedWindow;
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

void checkWindowStillThere(int, void* data) {
  WindowWatch& watch = *static_cast<WindowWatch*>(data);
  if (watch.gone) return;
  XWindowAttributes attributes;
  // A window that is gone answers with BadWindow, which onXError takes.
  XGetWindowAttributes(glXGetCurrentDisplay(), watch.window, &attributes);
  glutTimerFuncUcall(kWindowCheckMilliseconds, checkWindowStillThere, 0, &watch);
}

void watchForWindowClose(WindowWatch& watch) {
  glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_GLUTMAINLOOP_RETURNS);
  watch.window = glXGetCurrentDrawable();
  int eventBase = 0;
  if (!glXQueryExtension(glXGetCurrentDisplay(), &watch.glxErrorBase, &eventBase)) {
    watch.glxErrorBase = -1;
  }
  watchedWindow = &watch;
  watch.previous = XSetErrorHandler(onXError);
  glutTimerFuncUcall(kWindowCheckMilliseconds, checkWindowStillThere, 0, &watch);
}

// Everything the window's callbacks reach, handed to each as its user data.
// It lives in runFrontEnd's frame, which the event loop never leaves alive.
struct GlutApp {
  explicit GlutApp(FrontEnd& frontEnd) : ui(frontEnd) {}
  FrontEnd& ui;
  GlutMenus menus;
  WindowWatch watch;
  FailureReport report;
  std::string title;         // the program's path, as the window was made
  bool titleMarked = false;  // the title says the design has unsaved changes
};

GlutApp& appOf(void* data) {
  return *static_cast<GlutApp*>(data);
}

void idleCallback(void* data);

// At rest the window takes no idle passes, so GLUT's loop sleeps until an
// event comes: idle passes run only while they have work.
void takeIdlePassesIfDue(GlutApp& app) {
  const bool due = workWaiting(app.ui) || menuRebuildWaiting(app.menus);
  if (due) {
    glutIdleFuncUcall(idleCallback, &app);
  } else {
    glutIdleFuncUcall(nullptr, nullptr);
  }
}

void idleCallback(void* data) {
  GlutApp& app = appOf(data);
  rebuildMenusIfDue(app.menus, app.ui);
  idleStep(app.ui);
  flushConsole();
  takeIdlePassesIfDue(app);
}

void keyboardCallback(unsigned char key, int /*x*/, int /*y*/, void* data) {
  GlutApp& app = appOf(data);
  keyPressed(app.ui, key);
  flushConsole();
  takeIdlePassesIfDue(app);
}

// The title follows the status line's mark of unsaved changes.
void markTitle(GlutApp& app, bool modified) {
  if (modified == app.titleMarked) return;
  app.titleMarked = modified;
  glutSetWindowTitle((app.title + (modified ? kModifiedMark : "")).c_str());
}

void displayCallback(void* data) {
  GlutApp& app = appOf(data);
  markTitle(app, displayFrame(app.ui).modified);
  takeIdlePassesIfDue(app);
}

void reshapeCallback(int width, int height, void* data) {
  FrontEnd& ui = appOf(data).ui;
  ui.windowWidth = width;
  ui.windowHeight = height;
  reshapeWindow(width, height);
}

void mouseCallback(int button, int state, int x, int y, void* data) {
  GlutApp& app = appOf(data);
  // freeglut reports the wheel's steps as buttons 3 (away) and 4 (towards).
  constexpr int kWheelAway = 3, kWheelTowards = 4;
  MouseButton which = MiddleButton;
  if (button == GLUT_LEFT_BUTTON) which = LeftButton;
  if (button == GLUT_RIGHT_BUTTON) which = RightButton;
  if (button == kWheelAway) which = WheelUp;
  if (button == kWheelTowards) which = WheelDown;
  const bool shift = (glutGetModifiers() & GLUT_ACTIVE_SHIFT) != 0;
  mouseButton(app.ui, which, state == GLUT_DOWN, x, y, shift);
  takeIdlePassesIfDue(app);
}

void specialKeyCallback(int key, int /*x*/, int /*y*/, void* data) {
  GlutApp& app = appOf(data);
  const bool shift = (glutGetModifiers() & GLUT_ACTIVE_SHIFT) != 0;
  switch (key) {
    case GLUT_KEY_LEFT:
      arrowKeyPressed(app.ui, ArrowKey::Left, shift);
      break;
    case GLUT_KEY_RIGHT:
      arrowKeyPressed(app.ui, ArrowKey::Right, shift);
      break;
    case GLUT_KEY_UP:
      arrowKeyPressed(app.ui, ArrowKey::Up, shift);
      break;
    case GLUT_KEY_DOWN:
      arrowKeyPressed(app.ui, ArrowKey::Down, shift);
      break;
    default:
      if (app.ui.droppingKeys) ++app.ui.droppedKeys;
      break;
  }
  flushConsole();
  takeIdlePassesIfDue(app);
}

void motionCallback(int x, int y, void* data) {
  mouseMotion(appOf(data).ui, x, y);
}

void installHooks(GlutApp& app) {
  FrontEnd& ui = app.ui;
  ui.hooks.postRedisplay = [] { glutPostRedisplay(); };
  ui.hooks.detachMenu = [&app] { detachMenu(app.menus); };
  ui.hooks.rebuildMenus = [&app] { rebuildMenus(app.menus, app.ui); };
  ui.hooks.setLighting = [](bool on) { on ? glEnable(GL_LIGHTING) : glDisable(GL_LIGHTING); };
  ui.hooks.exitProgram = [](int status) {
    std::fflush(stdout);
    std::exit(status);
  };
  ui.hooks.runTopologySearch = [&ui] { runWatchedTopologySearch(ui); };
  ui.hooks.runProgramTopologySearch = [&ui](const topology::TopologyProgram& program) {
    runWatchedTopologySearch(ui, &program);
  };
  ui.hooks.processEvents = [] { glutMainLoopEvent(); };
  ui.hooks.workChanged = [&app] { takeIdlePassesIfDue(app); };
  // What the server has sent by now, the keys typed during the dialog
  // among it, is taken in and handled (the keys dropped) before going on.
  ui.hooks.dropQueuedInput = [] {
    XSync(glXGetCurrentDisplay(), False);
    glutMainLoopEvent();
  };
  watchFeasibleSqpRuns(ui);
}

}  // namespace

void reportGlutFailures(FailureReport& report) {
  glutInitErrorFuncUcall(glutFailure, &report);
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

void runFrontEnd(FrontEnd& ui, int argc, char** argv) {
  GlutApp app(ui);
  installHooks(app);
  reportGlutFailures(app.report);  // before glutInit, which opens the display
  glutInit(&argc, argv);
  glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
  glutInitWindowSize(kWindowSize, kWindowSize);
  glutInitWindowPosition(kWindowPosition, kWindowPosition);
  app.title = argv[0];
  const int window = glutCreateWindow(argv[0]);
  initGraphics();
  buildMenus(app.menus, ui, window);
  glutIdleFuncUcall(idleCallback, &app);
  glutKeyboardFuncUcall(keyboardCallback, &app);
  glutDisplayFuncUcall(displayCallback, &app);
  glutReshapeFuncUcall(reshapeCallback, &app);
  glutMouseFuncUcall(mouseCallback, &app);
  glutMotionFuncUcall(motionCallback, &app);
  glutSpecialFuncUcall(specialKeyCallback, &app);
  watchForWindowClose(app.watch);
  flushConsole();
  glutMainLoop();
  // Only a closed window ends the loop: as key x does.
  quitProgram(ui);
  std::exit(EXIT_SUCCESS);
}

}  // namespace planwright::gui
