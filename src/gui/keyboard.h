// The single-key commands of the graphics window.
#pragma once

#include "gui/front_end.h"

namespace planwright::gui {

// The design file key e loads from the working directory.
constexpr const char* kExampleDesignFile = "example";
constexpr const char* kInitialLayoutFile = "InitialLayout";

// Runs the command of `key`; keys without one print the help text.
void keyPressed(FrontEnd& ui, unsigned char key);

void printHelp();

// Key u and the menu's Add Unit entries refuse a full building with this
// message; true when there is room.
bool roomForUnit(const Building& b);

}  // namespace planwright::gui
