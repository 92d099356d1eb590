/*
 * Edits the design by question and answer on the console: a dialog prints a prompt, reads a line,
 * checks it, and then changes the building, the file on disk or the optimizer's settings. Most
 * answers come through readAnswer, which counts ends of input across dialogs in the front end; the
 * size limits read the console directly, because there an end of input keeps a value and cancels
 * nothing. Unit numbers are range-checked before they index the building's units. Saving and
 * loading detach the menu first and rebuild the menus on the way out, whatever the outcome.
 */
#include "gui/console_dialogs.h"

#include <cstdio>

#include "gui/answer_number.h"
#include "gui/camera.h"
#include "gui/console_input.h"
#include "gui/work_kept.h"
#include "model/constraint_types/size_constraints.h"
#include "model/design_file.h"
#include "model/name.h"

namespace planwright::gui {
namespace {

// A file or unit name as typed, cut to what a name holds.
std::string fittedName(const std::string& line) {
  // The buffer's size does the cutting. Callers use the cut name for the file, the messages and
  // the design name alike, so the three agree.
  char name[kNameCapacity];
  copyName(name, line.c_str());
  return name;
}

// Asks for a unit number below the unit count until one is given; false at
// end of input.
bool readUnitNumber(FrontEnd& ui, const char* typeName, const char* prompt, const char* dialog,
                    int& unit) {
  std::string line;
  for (;;) {
    std::printf("%s%s%s", "\n", typeName, prompt);
    if (!readAnswer(ui, line, dialog)) return false;
    // The number is read first because the range checks look at what it stored. With 5 units, 0 to
    // 4 pass and 5 asks again.
    if (readAnswerNumber(line, unit) && unit >= 0 && unit < ui.building().unitCount) return true;
    std::printf("\nInvalid entry.\n");
  }
}

// The accessway dialog's checks on one end; `first` is -1 for the first end.
bool readAccesswayEnd(FrontEnd& ui, const char* prompt, int first, int& unit) {
  std::string line;
  for (;;) {
    std::printf("%s%s%s", "\n", "Add Accessway", prompt);
    if (!readAnswer(ui, line, "Add Accessway")) return false;
    const Building& b = ui.building();
    // The range comes first: the accessway test below then indexes within the units, and the -1
    // passed for the first end can't equal a number that got this far.
    if (!readAnswerNumber(line, unit) || unit < 0 || unit >= b.unitCount) {
      std::printf("\nInvalid entry.\n");
    } else if (unit == first) {
      std::printf("\nCannot use same unit twice");
    } else if (b.units[unit]->kind == Accessway) {
      std::printf("%s%i%s", "\nUnit ", unit, " is an accessway.  Enter a room or hall.");
    } else {
      return true;
    }
  }
}

// The single prompt serves constraint types of arity 1, first and second serve the others, and
// dialog is the name readAnswer prints when input ends.
struct ConstraintPrompts {
  const char* single;
  const char* first;
  const char* second;
  const char* dialog;
};

// Indexed by ConstraintDialog, so the rows must keep the enum's order: DeleteConstraint is 1 and
// takes the second row.
constexpr ConstraintPrompts kConstraintPrompts[] = {
    {"\n\nUnit number to apply constraint to: ", "\n\nFirst Unit number to apply constraint to: ",
     "\n\nSecond Unit number to apply constraint to: ", "Add Constraint"},
    {"\n\nUnit number to delete constraint from: ",
     "\n\nFirst Unit number to delete constraint from: ",
     "\n\nSecond Unit number to delete constraint from: ", "Delete Constraint"},
    {"\n\nUnit number to modify: ", "\n\nFirst Unit number involved in constraint: ",
     "\n\nSecond Unit number involved in constraint: ", "Modify Constraint"},
};

// The format goes to printf as it stands, so each one needs a %s and then a %lf, in that order.
struct SizePrompt {
  SizeLimit limit;
  const char* format;  // of the unit's name and the limit's value
};

constexpr SizePrompt kSizePrompts[] = {
    {SizeLimit::MinArea, "\nNew value for minimum area of %s <%lf sq. ft.>: "},
    {SizeLimit::MinSide, "\nNew value for minimum length & width of %s <%lf'>: "},
    {SizeLimit::MaxSide, "\nNew value for maximum length & width of %s <%lf'>: "},
};

// "Modify Constraint" of "Size Constraints": one prompt per limit, each
// showing the value it has. An empty answer, an answer without a number and
// the end of input keep the value; the dialog goes on to the next.
void sizeConstraintsDialog(FrontEnd& ui, SizeConstraints& size, Unit* u) {
  // A unit without size constraints has no limits to show, so the dialog ends without asking.
  if (!size.isAppliedToUnit(u)) return;
  std::string line;
  for (const SizePrompt& prompt : kSizePrompts) {
    std::printf(prompt.format, u->name, size.limit(u, prompt.limit));
    std::fflush(stdout);
    double value = 0;
    // Read without readAnswer, so an end of input here neither prints a cancellation nor adds to
    // endsOfInputInARow.
    const bool answered = readConsoleLine(ui.console, line);
    if (answered) dropKeysPressedMeanwhile(ui);
    if (answered && !line.empty() && readAnswerNumber(line, value)) {
      size.setLimit(u, prompt.limit, value);
    }
  }
}

// A design with nothing to minimise would leave the optimizer nothing to
// do: it gets the batch tool's default objectives.
void switchOnDefaultObjectives(FrontEnd& ui) {
  Building& b = ui.building();
  // Objectives that are already active are left alone, and the loop below needs positions 0 and 1
  // to exist in the catalogue.
  if (b.activeObjectiveCount > 0 || b.objectiveCount < 2) return;
  for (int i = 0; i < 2; ++i) b.activateObjective(b.objectives[i].get());
  std::printf("\n\nObjectives 0 and 1 switched on; use the Objectives menu to change them");
}

}  // namespace

// Flushes first, since prompts end without a line break and could otherwise stay in the buffer
// while the program waits. An empty line still counts as an answer; what it means is left to the
// caller.
bool readAnswer(FrontEnd& ui, std::string& line, const char* dialog) {
  std::fflush(stdout);
  if (readConsoleLine(ui.console, line)) {
    ui.endsOfInputInARow = 0;
    dropKeysPressedMeanwhile(ui);
    return true;
  }
  // The first end of input makes this 1 and only cancels the dialog. A second one makes it 2 and
  // ends the program, unless a line read in between has set it back to 0.
  ++ui.endsOfInputInARow;
  std::printf("\n\nEnd of console input: %s cancelled.", dialog);
  if (ui.endsOfInputInARow >= 2) {
    // As key x: unsaved changes go to a recovery file first.
    std::printf("\nThe console has closed; the program ends.");
    quitProgram(ui);
  }
  std::fflush(stdout);
  return false;
}

// The design name and the saved mark change only after a successful write. An empty line cancels
// with its own message; at end of input readAnswer has already printed one, so nothing more is
// said.
void saveDialog(FrontEnd& ui) {
  ui.detachMenu();
  std::printf("\n\nSave design as: ");
  std::string line;
  const bool answered = readAnswer(ui, line, "Save Design");
  if (answered && line.empty()) {
    std::printf("\n\nSave cancelled: no name given.");
  } else if (answered) {
    const std::string fileName = fittedName(line);
    const SaveResult saved = saveDesignFile(fileName.c_str(), ui.building());
    if (saved.saved()) {
      std::printf("%s%s", "\n\nDesign saved as ", fileName.c_str());
      ui.designName = fileName;
      markSaved(ui);
    } else if (saved.status == SaveStatus::ReadOnly) {
      std::printf("%s%s%s", "\n\nERROR: ", saveFailureText(fileName.c_str(), saved).c_str(),
                  "; the design was not saved.");
    } else {
      std::printf("%s%s%s", "\n\nERROR: Could not write the design file ", fileName.c_str(),
                  "; the design was not saved and any earlier file of that name is unchanged.");
    }
  }
  ui.rebuildMenus();
}

// A failed load prints its report and asks for another name. The loop is left by a successful
// load, an empty line or the end of input, and the last two skip the steps after it.
void loadDialog(FrontEnd& ui) {
  ui.detachMenu();
  std::string line;
  for (;;) {
    std::printf("\n\nDesign file to load: ");
    if (!readAnswer(ui, line, "Load Design") || line.empty()) {
      ui.rebuildMenus();
      return;
    }
    const std::string fileName = fittedName(line);
    const LoadResult loaded = loadDesign(fileName.c_str(), ui.building());
    std::fputs(loadReportText(fileName.c_str(), loaded).c_str(), stdout);
    if (loaded.loaded()) {
      ui.designName = fileName;
      break;
    }
  }
  // Comes before markSaved, so that objectives switched on here belong to the state marked as
  // saved.
  switchOnDefaultObjectives(ui);
  // Loading the file again gives the same design, objectives included.
  markSaved(ui);
  clearSelection(ui);
  fitView(ui);  // wherever its units lie, the loaded plan is on screen
  ui.rebuildMenus();
  ui.postRedisplay();
}

// Makes one attempt and never asks again. On failure the design name and saved mark stay as they
// were, but the selection is still cleared and the menus rebuilt.
bool loadExample(FrontEnd& ui, const char* fileName) {
  ui.detachMenu();
  const LoadResult result = loadDesign(fileName, ui.building());
  std::fputs(loadReportText(fileName, result).c_str(), stdout);
  const bool loaded = result.loaded();
  if (!loaded) std::printf("%s%s", "\n\nError loading ", fileName);
  if (loaded) {
    ui.designName = fileName;
    markSaved(ui);
  }
  clearSelection(ui);
  ui.rebuildMenus();
  ui.postRedisplay();
  return loaded;
}

// An index out of range still prompts, with a blank name, and reads the answer, but renames
// nothing.
void renameDialog(FrontEnd& ui, int unitIndex) {
  clearSelection(ui);
  Building& b = ui.building();
  const bool valid = unitIndex >= 0 && unitIndex < b.unitCount;
  std::printf("%s%s%s", "\nNew name for ", valid ? b.units[unitIndex]->name : "", ": ");
  std::string line;
  if (readAnswer(ui, line, "Rename Unit") && valid) b.units[unitIndex]->setName(line.c_str());
  ui.rebuildMenus();
  ui.postRedisplay();
}

void objectiveWeightDialog(FrontEnd& ui, int catalogueIndex) {
  Building& b = ui.building();
  if (catalogueIndex < 0 || catalogueIndex >= b.objectiveCount) return;
  Objective& objective = *b.objectives[catalogueIndex];
  std::printf("%s%s%s%lf%s", "\nNew value for weight of ", objective.name, " objective <",
              objective.weight, ">: ");
  std::string line;
  if (readAnswer(ui, line, "Modify Objective") && !line.empty()) {
    // The weight itself is passed to be filled in, so a number takes effect at once with no
    // separate assignment.
    readAnswerNumber(line, objective.weight);
  }
}

void addAccesswayDialog(FrontEnd& ui) {
  Building& b = ui.building();
  if (b.unitCount >= kMaxUnits) {
    std::printf("\n\nThe building already holds %d units; no accessway was added.", kMaxUnits);
    return;
  }
  int first = -1;
  int second = -1;
  // The && drops the second question when the first is cancelled. The first unit is passed on so
  // that the second end can refuse it.
  if (readAccesswayEnd(ui, "\n\nFirst Unit number to add accessway to: ", -1, first) &&
      readAccesswayEnd(ui, "\n\nSecond Unit number to add accessway to: ", first, second)) {
    if (b.addAccessway(b.units[first].get(), b.units[second].get()) < 0) {
      std::printf("\n\nERROR: The constraint tables are full; no accessway was added.");
    }
  }
  ui.rebuildMenus();
  ui.postRedisplay();
}

// A type of arity 1 asks for one unit and uses it as both ends, so both lookups below have a valid
// index. Other types ask twice, and an end of input at either question leaves the constraints
// unchanged.
void constraintDialog(FrontEnd& ui, ConstraintDialog dialog, int typeIndex) {
  Building& b = ui.building();
  if (typeIndex < 0 || typeIndex >= b.constraintTypeCount) return;
  ConstraintType& type = *b.constraintTypes[typeIndex];
  const ConstraintPrompts& prompts = kConstraintPrompts[dialog];
  int first = -1;
  int second = -1;
  bool answered = false;
  if (type.arity == 1) {
    answered = readUnitNumber(ui, type.name, prompts.single, prompts.dialog, first);
    second = first;
  } else {
    answered = readUnitNumber(ui, type.name, prompts.first, prompts.dialog, first) &&
               readUnitNumber(ui, type.name, prompts.second, prompts.dialog, second);
  }
  if (answered) {
    Unit* a = b.units[first].get();
    Unit* c = b.units[second].get();
    switch (dialog) {
      case AddConstraint:
        // False can mean that part of the constraint went in before the tables filled up, hence
        // the wording of the message.
        if (!type.apply(a, c)) {
          std::printf("%s%s%s", "\n\nERROR: The constraint tables are full; ", type.name,
                      " could not be applied in full.");
        }
        break;
      case DeleteConstraint:
        if (type.arity == 1) {
          type.removeFromUnit(a);
        } else {
          type.removePair(a, c);
        }
        break;
      case ModifyConstraint:
        // Only "Size Constraints" has values to set.
        if (auto* size = dynamic_cast<SizeConstraints*>(&type)) sizeConstraintsDialog(ui, *size, a);
        break;
    }
  }
  ui.rebuildMenus();
  ui.postRedisplay();
}

// Asks until a number from 1 to kMaxIterationBound is given, so 0 or a line without a number
// repeats the prompt. Only the end of input leaves the bound as it was.
void iterationBoundDialog(FrontEnd& ui) {
  std::string line;
  for (;;) {
    std::printf("\n\nMaximum iterations for CFSQP algorithm: ");
    if (!readAnswer(ui, line, "Maximum iterations")) return;
    int bound = 0;
    if (!readAnswerNumber(line, bound)) continue;
    // Within the bound the batch tool takes: doubling it stays within an int.
    if (bound >= 1 && bound <= kMaxIterationBound) {
      // Both fields take the new bound, so neither keeps a value from the old one.
      ui.optimizer.baseMaxIterations = bound;
      ui.optimizer.maxIterations = bound;
      return;
    }
  }
}

}  // namespace planwright::gui
