// The program's window: GLUT start-up, OpenGL state, the banner and the
// callbacks that forward to the front end's decisions.
#pragma once

namespace planwright::gui {

// Opens the window over the program's front end (whose optimizer state must
// hold the current building) and runs the event loop; does not return.
[[noreturn]] void runFrontEnd(int argc, char** argv);

void initGraphics();
void printBanner();

}  // namespace planwright::gui
