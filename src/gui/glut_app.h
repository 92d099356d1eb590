// The program's window: GLUT start-up, OpenGL state, the banner and the
// callbacks that forward to the front end's decisions.
#pragma once

#include "gui/front_end.h"

namespace planwright::gui {

// Opens the window over the program's front end, which main owns and which
// outlives the window, and runs the event loop; does not return.
[[noreturn]] void runFrontEnd(FrontEnd& ui, int argc, char** argv);

// Who reports GLUT's fatal errors, and what to do about a missing display.
struct FailureReport {
  const char* programName = "planwright";
  const char* noDisplayHint = "set DISPLAY, or run under Xvfb";
};

// GLUT's fatal errors (no display, above all) end the program with one line
// on standard error, as `report` says; it must outlive GLUT. runFrontEnd
// reports as planwright. Call before glutInit.
void reportGlutFailures(FailureReport& report);

void initGraphics();
void printBanner();

}  // namespace planwright::gui
