// The program's window: GLUT start-up, OpenGL state, the banner and the
// callbacks that forward to the front end's decisions.
#pragma once

namespace planwright::gui {

// Opens the window over the program's front end (whose optimizer state must
// hold the current building) and runs the event loop; does not return.
[[noreturn]] void runFrontEnd(int argc, char** argv);

// GLUT's fatal errors (no display, above all) end the program with one line
// on standard error, naming programName; runFrontEnd reports as planwright.
// Call before glutInit.
void reportGlutFailuresAs(const char* programName, const char* noDisplayHint);

void initGraphics();
void printBanner();

}  // namespace planwright::gui
