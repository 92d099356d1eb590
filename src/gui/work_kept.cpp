/*
 * Compares the design with the snapshot taken at the last markSaved, and builds on that to decide
 * whether quitting must write a recovery file. The comparison is by content, so a change that is
 * undone again counts as unmodified.
 */
#include "gui/work_kept.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "gui/console_dialogs.h"
#include "gui/status_line.h"
#include "model/design_file.h"
#include "model/design_snapshot.h"

namespace planwright::gui {

bool designModified(const FrontEnd& ui) {
  return !sameDesign(takeSnapshot(ui.building()), ui.savedDesign);
}

void markSaved(FrontEnd& ui) {
  ui.savedDesign = takeSnapshot(ui.building());
}

std::string recoveryFileName(const FrontEnd& ui) {
  // Only the last part of the name: the file goes in the working folder,
  // whatever folder the design came from.
  std::string base = std::filesystem::path(ui.designName).filename().string();
  // A name ending in a slash has an empty last part, and dots alone name folders.
  if (base.empty() || base == "." || base == "..") base = "untitled";
  std::string name = base + ".recovery";
  std::error_code ignored;
  // With plan.recovery taken, plan.recovery2 is tried next. The error_code overload does not
  // throw; a failed check counts as a free name.
  for (int n = 2; std::filesystem::exists(name, ignored); ++n) {
    name = base + ".recovery" + std::to_string(n);
  }
  return name;
}

void quitProgram(FrontEnd& ui) {
  if (designModified(ui)) {
    const std::string name = recoveryFileName(ui);
    if (saveDesignFile(name.c_str(), ui.building()).saved()) {
      std::printf("%s%s%s", "\n\nThe unsaved changes are in the recovery file ", name.c_str(),
                  "; load it with l to go on from them.");
    } else {
      std::printf("%s%s%s", "\n\nERROR: Could not write the recovery file ", name.c_str(),
                  "; the unsaved changes are lost.");
    }
  }
  std::printf("%s", kClosingBanner);
  std::fflush(stdout);
  ui.exitProgram(0);
}

void dropKeysPressedMeanwhile(FrontEnd& ui) {
  if (!ui.hooks.dropQueuedInput) return;
  // The flag is up only while the hook runs, and the count is cleared first, so it covers this
  // call alone.
  ui.droppingKeys = true;
  ui.droppedKeys = 0;
  ui.hooks.dropQueuedInput();
  ui.droppingKeys = false;
  if (ui.droppedKeys > 0) {
    std::printf("%s%s%s", "\n\n", counted(ui.droppedKeys, "key", "keys").c_str(),
                " pressed in the window while the console waited for an answer: ignored.");
  }
}

}  // namespace planwright::gui
