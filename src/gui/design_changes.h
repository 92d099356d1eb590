// Every change to the design becomes one undo step: callbacks open a change
// before they act and close it after; a change that outlives its callback (a
// drag, an optimization) stays open until it has ended. Undo and redo walk
// the history, stopping any optimization first.
#pragma once

#include <string>

#include "gui/front_end.h"

namespace planwright::gui {

constexpr unsigned char kUndoKey = 26;  // Ctrl+Z as GLUT delivers it
constexpr unsigned char kRedoKey = 25;  // Ctrl+Y

// Opens a change named `what` unless one is open.
void beginChange(FrontEnd& ui, const std::string& what);
// Closes the open change once it has ended (no mouse button held, no
// optimizer work running or waiting) and records it if the design changed.
void endChange(FrontEnd& ui);

// Ctrl+Z and Ctrl+Y, menu "Undo" and "Redo": one line on the console says
// what was undone or redone. While long work runs they ask it to stop and
// take effect once it has.
void undoChange(FrontEnd& ui);
void redoChange(FrontEnd& ui);

}  // namespace planwright::gui
