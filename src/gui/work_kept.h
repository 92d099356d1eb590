// Work never lost: whether the design differs from the file it was last
// loaded from or saved to (the status line and the window title mark it),
// the recovery file that quitting with unsaved changes writes, and the keys
// pressed in the window while the console waited for an answer, which are
// dropped instead of acted on afterwards.
#pragma once

#include <string>

#include "gui/front_end.h"

namespace planwright::gui {

// After the design's name in the status line, and after the window's title,
// while the design has unsaved changes.
constexpr const char* kModifiedMark = " (modified)";

// The design no longer matches the file it came from or went to (at start:
// the empty start-up design).
bool designModified(const FrontEnd& ui);
// The design as it stands is what its file holds.
void markSaved(FrontEnd& ui);

// A name in the working folder that no file has yet: the design's own file
// name (its last part, or "untitled") with ".recovery", then ".recovery2"...
std::string recoveryFileName(const FrontEnd& ui);

// Key x and the window closed from outside: with unsaved changes the design
// is first written to a recovery file, named on the console; then the
// closing banner, and the program ends with status 0.
void quitProgram(FrontEnd& ui);

// After a console answer: the key presses the window queued meanwhile are
// handled and dropped, and the console says how many there were.
void dropKeysPressedMeanwhile(FrontEnd& ui);

}  // namespace planwright::gui
