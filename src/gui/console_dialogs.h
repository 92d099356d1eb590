// The console dialogs: each prints its prompt, reads whole lines from the
// front end's console, checks them and asks again where an answer is
// invalid. At end of input a dialog gives up as if cancelled and changes
// nothing; a second end of input in a row ends the program.
#pragma once

#include <string>

#include "gui/front_end.h"

namespace planwright::gui {

// Printed when the program ends (key x, or the console closing for good).
constexpr const char* kClosingBanner = "\n\n  Planwright";

// Reads the answer to a prompt that has been printed. False at end of input,
// after saying that `dialog` was cancelled.
bool readAnswer(FrontEnd& ui, std::string& line, const char* dialog);

// Keys s and l, menu "Save Design" and "Load Design".
void saveDialog(FrontEnd& ui);
void loadDialog(FrontEnd& ui);
// Loads fileName without a prompt (key e); whether it loaded.
bool loadExample(FrontEnd& ui, const char* fileName);
// Menu "Rename Unit".
void renameDialog(FrontEnd& ui, int unitIndex);
// Menu "Modify Objective", for a catalogue position.
void objectiveWeightDialog(FrontEnd& ui, int catalogueIndex);
// Menu "Add Accessway".
void addAccesswayDialog(FrontEnd& ui);

enum ConstraintDialog { AddConstraint, DeleteConstraint, ModifyConstraint };
// Menus "Add Constraint", "Delete Constraint", "Modify Constraint", for a
// position in the building's constraint types.
void constraintDialog(FrontEnd& ui, ConstraintDialog dialog, int typeIndex);

// Key m: the iteration bound of each solver run.
void iterationBoundDialog(FrontEnd& ui);

}  // namespace planwright::gui
